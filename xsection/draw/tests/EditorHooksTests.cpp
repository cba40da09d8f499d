// The editor's hooks: the grid's "d" key draws the editor's section, the batch
// frame offers drawing, the right-button release opens the preview of it.
#include "DrawFixture.h"
#include "tests/project/ProjectFixture.h"
#include "platform/widgets/GridView.h"
#include "xsection/draw/EditorHooks.h"
#include "xsection/draw/frmPrview.h"
#include "xsection/edit/BatchFrame.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionEditor.h"

#include <QCheckBox>

namespace drawtest {
namespace {

class EditorHooks : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    SimpleMainState main;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<edit::SectionEditor> ed;

    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        ASSERT_TRUE(QFile::copy(files::programFile("rod.dxf"), QDir(dir.path()).filePath("Road.dxf")));
        main.folder = dir.path() + "/";
        // The snapshot test below expects this digit setting to come back through editorSnapshot.
        main.values.cboDigit = "2";
        window = std::make_unique<QWidget>();
        ed = std::make_unique<edit::SectionEditor>(window.get(), main);
        ed->tpl.txtChn = "00-100";
        ed->tpl.txtDtm = "95";
        ed->tpl.txtFillTxt = "Earth";
        ui::GridModel& g = ed->grid;
        g.setText(1, gc::Grl, "100.0");
        g.setText(1, gc::Frl, "100.0");
        g.setRows(3);
        g.setText(2, gc::Side, "Left");
        g.setText(2, gc::Offset, "3");
        g.setText(2, gc::Grl, "99.8");
    }
    // The drawing opened from the temporary folder is closed first, and the editor goes before the
    // window it was built on.
    void TearDown() override {
        closeDrawingIn(dir.path());
        ed.reset();
        window.reset();
        ScriptedDialogsFixture::TearDown();
    }
};

TEST_F(EditorHooks, TheDrawKeyDrawsTheEditorsSection) {
    draw::EditorDrawing drawing(*ed);
    // The drawer connects to Road.dxf in the test's own folder, not the project folder in the main
    // state.
    drawing.drawer.connect = [this] { return AcadConct("Road", dir.path()); };
    // The batch frame's second drawing box stays disabled until install enables it.
    EXPECT_FALSE(ed->commands->batchFrame->chkSS[1]->isEnabled());
    drawing.install();
    EXPECT_TRUE(ed->commands->batchFrame->chkSS[1]->isEnabled());

    const draw::SectionSnapshot s = draw::editorSnapshot(*ed, false);
    EXPECT_EQ(s.settings.cboDigit, "2");
    EXPECT_EQ(s.tpl.txtFillTxt, "Earth");
    EXPECT_FALSE(s.batch);

    // Typing "d" into the grid draws and saves; the file is read back from disk, so the count
    // below proves both.
    ed->MSFG->typeText("d");
    ASSERT_TRUE(drawing.drawer.connected());
    const auto saved = cad::Document::open(QDir(dir.path()).filePath("Road.dxf"));
    ASSERT_TRUE(saved->Layers().find("00-100"));
    int lines = 0;
    for (const auto& e : saved->ModelSpace())
        lines += e->Layer() == "00-100" && dynamic_cast<cad::LWPolyline*>(e.get());
    EXPECT_EQ(lines, 1);
}

TEST_F(EditorHooks, TheRightButtonOpensThePreview) {
    draw::EditorPreviewHost preview(*ed);
    preview.install(window.get());
    int readings = 0;
    // The scripted handler stands in for the modal dialog: it builds the sheet with Prev and
    // returns 0 as the dialog's result.
    dialogs().expectModal("frmPrview", [&](QWidget& w) {
        auto& p = static_cast<draw::frmPrview&>(w);
        p.Prev();
        readings = int(p.sheet().readings.size());
        EXPECT_EQ(p.sheet().DtmRL, 95);
        return 0;
    });
    ed->MSFG->onMouseUp(2, 0, 10, 10);
    // Two readings, the centre row and the left 3 m row; the datum 95 comes from txtDtm.
    EXPECT_EQ(readings, 2);
    ed->MSFG->onMouseUp(1, 0, 10, 10);   // the left button opens nothing
}

// A batch run draws without saving; its end saves once and tells the
// connection once.
TEST_F(EditorHooks, TheEndOfABatchRunSavesTheDrawingOnce) {
    draw::EditorDrawing drawing(*ed);
    drawing.drawer.connect = [this] { return AcadConct("Road", dir.path()); };
    QList<bool> shown;
    drawing.showConnection = [&](bool on) { shown << on; };
    drawing.install();
    edit::EditorBridge& bridge = ed->commands->bridge;
    // With true, the three draws below neither save nor call showConnection until endBatch.
    bridge.beginBatch(true, [](const QString&) {});
    for (int i = 0; i < 3; ++i) bridge.draw();
    EXPECT_EQ(drawing.drawer.saveCount(), 0);
    EXPECT_TRUE(shown.isEmpty());
    bridge.endBatch();
    EXPECT_EQ(drawing.drawer.saveCount(), 1);
    // endBatch saves once and calls showConnection once with true.
    EXPECT_EQ(shown, QList<bool>{true});
    // A run that drew nothing saves nothing.
    bridge.beginBatch(false, [](const QString&) {});
    bridge.endBatch();
    EXPECT_EQ(drawing.drawer.saveCount(), 1);
}

class ProjectHeaders : public testsupport::ProjectFixture {};

TEST_F(ProjectHeaders, FirstThreeRowsInStoredOrder) {
    using Heads = std::array<QString, 3>;
    const struct {
        QStringList rows;
        Heads heads;
    } cases[] = {
        {{"Road from A to B", "Sub Div 2", "Division 7", "Surveyor"}, {"Road from A to B", "Sub Div 2", "Division 7"}},
        {{"Only the name"}, {"Only the name", "", ""}},
        {{}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        // The table is emptied before each case so rows from the previous case cannot count.
        exec("DELETE FROM Dddd");
        for (const QString& r : c.rows) exec("INSERT INTO Dddd (dddd) VALUES (?)", {r});
        // readProjectHeaders gives the first three rows in insertion order, pads with empty
        // strings when fewer are stored, and drops a fourth row.
        EXPECT_EQ(draw::readProjectHeaders(db()), c.heads) << c.rows.join('|').toStdString();
    }
}

} // namespace
} // namespace drawtest
