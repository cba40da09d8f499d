// Lines picked from a drawn L-section sheet: a sheet drawn at 1:2000 across
// and 1:250 up on a datum between whole metres, a grade line added over it
// and its own ground line are picked back through the grade-line and drain
// windows, and come back at the chainages and levels they were drawn at; the
// level-scale label's "MY_APP" data is shown for a picked text.
#include "LSectWindowFixture.h"

#include "levels/DrainGrid.h"
#include "levels/GradeLineGrid.h"
#include "levels/LevelWindows.h"
#include "levels/LinePick.h"
#include "levels/frmDrain.h"
#include "levels/frmFRL5.h"
#include "levels/frmLsChk.h"
#include "lsection/frmLSect.h"
#include "core/AcadConct.h"
#include "platform/cad/Entities.h"
#include "platform/ui/GridModel.h"
#include "tests/support/QtPrint.h"
#include "tests/support/UserKeys.h"
#include "tests/support/PeerReaders.h"

#include <QComboBox>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace lsecttest {
namespace {

namespace gc = levels::gradecol;
namespace dc = levels::draincol;

QStringList rowTexts(const ui::GridModel& g, int row, int first, int last) {
    QStringList out;
    for (int c = first; c <= last; ++c) out << g.text(row, c);
    return out;
}

class SheetPicks : public LSectWindow {
protected:
    void SetUp() override {
        LSectWindow::SetUp();
        w = std::make_unique<lsection::frmLSect>(db(), main);
        w->cboHScale->setCurrentText(QStringLiteral("2000"));
        w->txtVScale->setText(QStringLiteral("250"));   // not a tenth of the horizontal scale
    }
    // Draws the sheet on a typed datum; the drawing is the connected one.
    cad::Document& draw(const QString& datum) {
        w->txtDtm->setText(datum);
        w->cmdDrawLSect_Click();
        EXPECT_NE(AcadDoc, nullptr);
        return *AcadDoc;
    }
    // Sheet position of a chainage and level on this sheet (datum 304.3).
    static double x(double chainage) { return (chainage - 1000) * 100 / 2000; }
    static double y(double level) { return (level - 304.3) * 100 / 250; }
    void select(std::vector<cad::Entity*> entities) {
        picks->queueSelection([entities](cad::Document&) { return entities; });
    }
    // The sheet's ground line: the polyline through the first ground level.
    static cad::Entity* groundLine(cad::Document& d) {
        for (const auto& e : d.ModelSpace())
            if (e->kind() == cad::EntityKind::LWPolyline) {
                const std::vector<double> xy = e->Coordinates();
                if (xy.size() == 22 && std::fabs(xy[0]) < 1e-9 && std::fabs(xy[1] - y(305)) < 1e-4) return e.get();
            }
        return nullptr;
    }

    // The grade window opened from this window picks `line`: the boxes its
    // check dialog offered (accepted as they stand); `then` sees the grade
    // window after the pick.
    void pickGrade(cad::Entity* line, levels::PickBoxes& offered, const std::function<void(levels::frmFRL5&)>& then) {
        dialogs().expectModal("frmFRL5", [&](QWidget& window) {
            auto& grade = static_cast<levels::frmFRL5&>(window);
            grade.Enb();
            select({line});
            dialogs().expectModal("frmLsChk", [&](QWidget& check) {
                auto& chk = static_cast<levels::frmLsChk&>(check);
                offered = chk.boxes();
                chk.cmdOK_Click();
                return 1;
            });
            dialogs().expectMessage("All Frls are Calculated.");
            grade.PickFrl();
            then(grade);
            return 0;
        });
        w->cmdFRL_Click();
    }

    std::unique_ptr<lsection::frmLSect> w;
};

TEST_F(SheetPicks, AGradeLineDrawnOverTheSheetComesBackAtItsChainagesAndLevels) {
    cad::Document& d = draw("304.3");
    // A grade line drawn by the user on the sheet's layer.
    cad::Entity* line =
        d.ModelSpace().AddLightWeightPolyline({x(1000), y(306), x(1100), y(308.5), x(1250), y(310.3)});
    w->txtVScale->setText(QStringLiteral("100"));   // the box changed since: the sheet's own title says 1:250

    levels::PickBoxes offered;
    pickGrade(line, offered, [&](levels::frmFRL5& grade) {
        EXPECT_EQ(offered, (levels::PickBoxes{"304.3", "01-000", "2000", "250"}));
        const ui::GridModel& g = grade.grid();
        EXPECT_EQ(g.rows(), 4);
        EXPECT_EQ(rowTexts(g, 1, gc::Chn, gc::Frl), QStringList({"01-000", "", "", "306.000"}));
        EXPECT_EQ(rowTexts(g, 2, gc::Chn, gc::Frl), QStringList({"01-100", "100", "40.00", "308.500"}));
        EXPECT_EQ(rowTexts(g, 3, gc::Chn, gc::Frl), QStringList({"01-250", "150", "83.33", "310.300"}));
        EXPECT_EQ(grade.lstPL.size(), 3);
        // The confirmed datum and scales are written back into the L-section window.
        EXPECT_EQ(w->txtDtm->text(), "304.3");
        EXPECT_EQ(w->cboHScale->currentText(), "2000");
        EXPECT_EQ(w->txtVScale->text(), "250");
    });
    // Closing the grade-line window rebuilds the table, which sets the datum
    // again; the scales stay.
    EXPECT_EQ(w->txtDtm->text(), "305");
    EXPECT_EQ(w->txtVScale->text(), "250");
}

TEST_F(SheetPicks, TheSheetsGroundLinePickedAsADrainGivesTheGroundLevels) {
    cad::Document& d = draw("304.3");
    cad::Entity* ground = groundLine(d);
    ASSERT_NE(ground, nullptr);

    dialogs().expectModal("frmDrain", [&](QWidget& window) {
        auto& drain = static_cast<levels::frmDrain&>(window);
        drain.Enb();
        select({ground});
        dialogs().expectInput("Enter Datum Value..", QStringLiteral("304.3"));
        dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("01-000"));
        dialogs().expectInput("Enter Horizontal Scale of your drawn L-Section...", QStringLiteral("2000"));
        dialogs().expectInput("Enter Vertical Scale of your drawn L-Section...", QStringLiteral("250"));
        dialogs().expectMessage("All Frls are Calculated.");
        drain.PickLDrn();
        const ui::GridModel& g = drain.grid(levels::DrainSide::Left);
        EXPECT_EQ(g.rows(), 12);
        for (int r = 1; r <= 11; ++r) {
            const int m = 1000 + (r - 1) * 50;
            EXPECT_EQ(g.text(r, dc::Chn), chn(m));
            EXPECT_EQ(g.text(r, dc::Irl), vb::Format(305 + (m - 1000) / 62.5, "#0.000")) << m;
        }
        EXPECT_EQ(rowTexts(g, 6, dc::Dist, dc::Slope), QStringList({"50", "62.50"}));

        // Cancel on the datum ends the pick and leaves the grid.
        select({ground});
        dialogs().expectInput("Enter Datum Value..", std::nullopt);
        dialogs().expectMessage("You Cancel the process...");
        drain.PickRDrn();
        EXPECT_EQ(drain.grid(levels::DrainSide::Right).rows(), 2);
        return 0;
    });
    w->cmdDrainage_Click();
    // What the boxes offered: the window's datum and the drawing's scales.
    QStringList defaults;
    for (const auto& shown : dialogs().log())
        if (shown.kind == ui::ScriptedDialogs::Kind::Input) defaults << shown.detail;
    EXPECT_EQ(defaults.mid(0, 4), QStringList({"304.3", "01-000", "2000", "250"}));
}

// The scales of a pick are read by their leading number: "2000m" is 1:2000;
// a scale without a number reads 0, which is 1:1000. A decimal comma is
// refused and the frame asked again.
TEST_F(SheetPicks, ScalesTypedWithTheirUnitReadAsTheirNumber) {
    cad::Document& d = draw("304.3");
    cad::Entity* line = d.ModelSpace().AddLightWeightPolyline({x(1000), y(306), x(1100), y(308.5)});
    const QString comma = "The horizontal scale: \"2,000\" is not a number: write decimals with a point (\".\"), not "
                          "a comma.";
    dialogs().expectModal("frmFRL5", [&](QWidget& window) {
        auto& grade = static_cast<levels::frmFRL5&>(window);
        grade.Enb();
        select({line});
        dialogs().expectModal("frmLsChk", [&](QWidget& check) {
            auto& chk = static_cast<levels::frmLsChk&>(check);
            testsupport::UserKeys keys(&chk);
            keys.press(chk.txtHScale, QKeySequence::SelectAll);
            keys.type(chk.txtHScale, "2,000");
            keys.press(chk.txtHScale, Qt::Key_Return);
            EXPECT_TRUE(chk.isVisible());
            keys.press(chk.txtHScale, QKeySequence::SelectAll);
            keys.type(chk.txtHScale, "2000m");
            keys.press(chk.txtVScale, QKeySequence::SelectAll);
            keys.type(chk.txtVScale, "250 m");
            keys.press(chk.txtVScale, Qt::Key_Return);
            return chk.result();
        });
        dialogs().expectMessage(comma);
        dialogs().expectMessage("All Frls are Calculated.");
        grade.PickFrl();
        EXPECT_EQ(rowTexts(grade.grid(), 2, gc::Chn, gc::Frl), QStringList({"01-100", "100", "40.00", "308.500"}));
        return 0;
    });
    testsupport::UserKeys keys(w.get());
    keys.press(w->cmdFRL, Qt::Key_Space);

    dialogs().expectModal("frmDrain", [&](QWidget& window) {
        auto& drain = static_cast<levels::frmDrain&>(window);
        drain.Enb();
        select({line});
        for (const char* scale : {"2,000", "2000 m", "abc"}) {
            if (QString(scale) == "abc") select({line});
            dialogs().expectInput("Enter Datum Value..", QStringLiteral("304.3"));
            dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("01-000"));
            dialogs().expectInput("Enter Horizontal Scale of your drawn L-Section...", QString::fromLatin1(scale));
            dialogs().expectInput("Enter Vertical Scale of your drawn L-Section...",
                                  QString(scale) == "abc" ? QString() : QStringLiteral("250m"));
            if (QString(scale) == "2,000") dialogs().expectMessage(comma);
            else dialogs().expectMessage("All Frls are Calculated.");
            if (QString(scale) == "2000 m") {
                drain.PickLDrn();
                EXPECT_EQ(rowTexts(drain.grid(levels::DrainSide::Left), 2, dc::Chn, dc::Irl),
                          QStringList({"01-100", "100", "40.00", "308.500"}));
            }
        }
        // No number: 1:1000 across, a tenth of it up.
        drain.PickRDrn();
        const ui::GridModel& g = drain.grid(levels::DrainSide::Right);
        EXPECT_EQ(rowTexts(g, 2, dc::Chn, dc::Dist), QStringList({"01-050", "50"}));
        EXPECT_EQ(g.text(2, dc::Irl), vb::Format(304.3 + y(308.5), "#0.000"));
        return 0;
    });
    keys.press(w->cmdDrainage, Qt::Key_Space);
}

TEST_F(SheetPicks, APickedTextShowsTheSheetsExtendedData) {
    cad::Document& d = draw("304");   // a whole-metre datum: its label carries the data
    cad::Entity* label = nullptr;
    cad::Entity* other = nullptr;
    for (const auto& e : d.ModelSpace()) {
        if (e->kind() != cad::EntityKind::Text) continue;
        if (!e->xdata().empty()) label = e.get();
        else if (!other) other = e.get();
    }
    ASSERT_NE(label, nullptr);
    dialogs().expectModal("frmFRL5", [&](QWidget& window) {
        auto& grade = static_cast<levels::frmFRL5&>(window);
        grade.Enb();
        select({label, other});
        dialogs().expectMessage("MY_APP xdata on AcDbText:\n\n1001: MY_APP\n1000: 01-000\n1040: 304\n1040: 1000");
        dialogs().expectMessage("MY_APP xdata on AcDbText:\n\nNONE");
        dialogs().expectMessage("No polyline was selected: nothing was read.");
        grade.PickFrl();
        EXPECT_EQ(grade.grid().text(1, gc::Chn), "");
        return 0;
    });
    w->cmdFRL_Click();
}

// The start and datum offered are the picked sheet's own, whatever range
// and datum the L-section window shows since: a sheet drawn from 01-000 on a
// datum between whole metres, picked while the window shows 01-100 onwards.
TEST_F(SheetPicks, APickOffersTheSheetsOwnStartAndDatumBeforeTheWindows) {
    cad::Document& d = draw("304.3");
    cad::Entity* line = d.ModelSpace().AddLightWeightPolyline({x(1000), y(306), x(1100), y(308.5)});
    w->cboFrChn->setCurrentText(QStringLiteral("01-100"));
    w->cmdShow_Click();
    ASSERT_EQ(w->cboFrChn->currentText(), "01-100");
    ASSERT_NE(w->txtDtm->text(), "304.3");

    levels::PickBoxes offered;
    pickGrade(line, offered, [&](levels::frmFRL5& grade) {
        EXPECT_EQ(offered, (levels::PickBoxes{"304.3", "01-000", "2000", "250"}));
        EXPECT_EQ(rowTexts(grade.grid(), 2, gc::Chn, gc::Frl), QStringList({"01-100", "100", "40.00", "308.500"}));
    });
    // Closing the grade-line window showed the table again: the drain pick
    // of the same line is still offered the sheet's datum and start.
    dialogs().expectModal("frmDrain", [&](QWidget& window) {
        auto& drain = static_cast<levels::frmDrain&>(window);
        drain.Enb();
        select({line});
        // Each answer is what the box offers.
        dialogs().expectInput("Enter Datum Value..", QStringLiteral("304.3"));
        dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("01-000"));
        dialogs().expectInput("Enter Horizontal Scale of your drawn L-Section...", QStringLiteral("2000"));
        dialogs().expectInput("Enter Vertical Scale of your drawn L-Section...", QStringLiteral("250"));
        dialogs().expectMessage("All Frls are Calculated.");
        drain.PickLDrn();
        EXPECT_EQ(drain.grid(levels::DrainSide::Left).text(2, dc::Irl), "308.500");
        return 0;
    });
    w->cmdDrainage_Click();
    QStringList defaults;
    for (const auto& shown : dialogs().log())
        if (shown.kind == ui::ScriptedDialogs::Kind::Input) defaults << shown.detail;
    EXPECT_EQ(defaults, QStringList({"304.3", "01-000", "2000", "250"}));
}

// The drawn sheet as another program saves it: its extended data stripped
// (ezdxf), with a 2D polyline (not a lightweight one) drawn over it.
class ForeignSheetPicks : public SheetPicks {
protected:
    // Returns false when python3 with ezdxf is not there.
    bool resave() {
        const QString path = folder + QStringLiteral("LRod.dxf");
        if (!testsupport::havePeer("ezdxf")) return false;
        testsupport::peerOutput(QStringLiteral(R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
for e in msp:
    if e.has_xdata("MY_APP"):
        e.discard_xdata("MY_APP")
layer = [t.dxf.layer for t in msp.query("TEXT") if t.dxf.text.startswith("SCALE HOR")][0]
msp.add_polyline2d([(0, 1.36), (5, 2.36)], dxfattribs={"layer": layer})
msp.add_lwpolyline([(0, 0.68), (5, 1.68)], dxfattribs={"layer": layer})
doc.saveas(sys.argv[1])
)PY"), {path});
        // The program reads the drawing again from its file.
        cad::Application::instance().Documents().CloseAll();
        return AcadConct(QStringLiteral("LRod"), folder);
    }
    static cad::Entity* first(cad::EntityKind kind) {
        for (const auto& e : AcadDoc->ModelSpace())
            if (e->kind() == kind) return e.get();
        return nullptr;
    }
    // The polyline ezdxf added: from the sheet's x = 0 up one unit over five.
    static cad::Entity* added() {
        for (const auto& e : AcadDoc->ModelSpace())
            if (e->kind() == cad::EntityKind::LWPolyline && e->Coordinates().size() == 4 &&
                std::fabs(e->Coordinates()[1] - 0.68) < 1e-9)
                return e.get();
        return nullptr;
    }
};

// A 2D polyline is no polyline the picks read: it gets the message of any
// other entity. Without the sheet's data and without the L-section window,
// the frame is asked for, and an answer that is not a level is asked again.
TEST_F(ForeignSheetPicks, WithoutItsDataTheSheetsFrameIsAskedAndA2DPolylineIsNotRead) {
    draw("304.3");
    if (!resave()) GTEST_SKIP() << "python3 with ezdxf is not installed";
    cad::Entity* heavy = first(cad::EntityKind::Raw);
    cad::Entity* line = added();
    ASSERT_NE(heavy, nullptr);
    ASSERT_NE(line, nullptr);
    w.reset();   // the L-section window is not open

    dialogs().expectModal("frmFRL5", [&](QWidget& window) {
        auto& grade = static_cast<levels::frmFRL5&>(window);
        grade.Enb();
        select({heavy});
        dialogs().expectMessage("MY_APP xdata on AcDb2dPolyline:\n\nNONE");
        dialogs().expectMessage("No polyline was selected: nothing was read.");
        grade.PickFrl();

        select({heavy, line});
        dialogs().expectModal("frmLsChk", [&](QWidget& check) {
            auto& chk = static_cast<levels::frmLsChk&>(check);
            EXPECT_EQ(chk.boxes(), (levels::PickBoxes{"", "01-000", "2000", "250"}));
            testsupport::UserKeys keys(&chk);
            keys.press(chk.txtDatum, Qt::Key_Return);
            EXPECT_TRUE(chk.isVisible());
            keys.type(chk.txtDatum, "304.3");
            keys.press(chk.txtDatum, Qt::Key_Return);
            return chk.result();
        });
        dialogs().expectMessage("The datum must be a level (a number).");
        dialogs().expectMessage("MY_APP xdata on AcDb2dPolyline:\n\nNONE");
        dialogs().expectMessage("All Frls are Calculated.");
        grade.PickFrl();
        EXPECT_EQ(rowTexts(grade.grid(), 1, gc::Chn, gc::Frl), QStringList({"01-000", "", "", "306.000"}));
        EXPECT_EQ(rowTexts(grade.grid(), 2, gc::Chn, gc::Frl), QStringList({"01-100", "100", "40.00", "308.500"}));
        return 0;
    });
    levels::openGradeLine(nullptr, db(), main);

    dialogs().expectModal("frmDrain", [&](QWidget& window) {
        auto& drain = static_cast<levels::frmDrain&>(window);
        drain.Enb();
        select({line});
        for (const char* datum : {"O304.3", "304.3"}) {   // no number (a letter O first), then the level
            dialogs().expectInput("Enter Datum Value..", QString::fromLatin1(datum));
            dialogs().expectInput("Enter Starting Chainage(Format = 00-000)...", QStringLiteral("01-000"));
            dialogs().expectInput("Enter Horizontal Scale of your drawn L-Section...", QStringLiteral("2000"));
            dialogs().expectInput("Enter Vertical Scale of your drawn L-Section...", QStringLiteral("250"));
            if (datum[0] == 'O') dialogs().expectMessage("The datum must be a level (a number).");
        }
        dialogs().expectMessage("All Frls are Calculated.");
        drain.PickLDrn();
        const ui::GridModel& g = drain.grid(levels::DrainSide::Left);
        EXPECT_EQ(rowTexts(g, 1, dc::Chn, dc::Irl), QStringList({"01-000", "", "", "306.000"}));
        EXPECT_EQ(g.text(2, dc::Irl), "308.500");
        return 0;
    });
    levels::openDrain(nullptr, db(), main);
    QStringList defaults;
    for (const auto& shown : dialogs().log())
        if (shown.kind == ui::ScriptedDialogs::Kind::Input) defaults << shown.detail;
    EXPECT_EQ(defaults, QStringList({"", "01-000", "2000", "250", "O304.3", "01-000", "2000", "250"}));
}

} // namespace
} // namespace lsecttest
