#pragma once
// Helpers of the L-section tests: a small project of sections and readings in
// memory, Show over it, and questions to a drawing read back from its file.
#include "lsection/LSectSheet.h"
#include "lsection/LSectTable.h"
#include "platform/db/TextCompare.h"
#include "platform/cad/Document.h"
#include "tests/support/DxfChecks.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include "tests/support/QtPrint.h"
#include "tests/support/PeerReaders.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <vector>


namespace lsection {
inline void PrintTo(const PartRange& p, std::ostream* os) { *os << p.from.toStdString() << ".." << p.to.toStdString(); }
} // namespace lsection

namespace lsecttest {

using namespace lsection;

// The sections of a range as the store reads them: chainage texts from `from`
// to `to` inclusive in the text order of the chainage index, sorted by it.
inline std::vector<store::LSectRow> selectRange(const std::vector<store::LSectRow>& sections, const QString& from,
                                                const QString& to) {
    std::vector<store::LSectRow> out;
    for (const store::LSectRow& s : sections)
        if (db::compareText(s.chn, from) >= 0 && db::compareText(s.chn, to) <= 0) out.push_back(s);
    std::stable_sort(out.begin(), out.end(),
                     [](const store::LSectRow& a, const store::LSectRow& b) { return db::textLess(a.chn, b.chn); });
    return out;
}

// A reading of a side, offset, ground and formation level and remark.
inline store::CSectRow reading(const char* side, float oft, double grl, double frl, const char* rmk) {
    store::CSectRow r;
    r.Side = QString::fromLatin1(side);
    r.oft = oft;
    r.Grl = grl;
    r.FRL = frl;
    r.Rmk = QString::fromLatin1(rmk);
    return r;
}

// Sections with their readings, as the store would give them.
struct Project {
    std::vector<store::LSectRow> sections;
    std::map<QString, std::vector<store::CSectRow>> readings;

    store::LSectRow& add(const QString& chn, std::optional<double> grl, std::optional<double> frl) {
        store::LSectRow s;
        s.chn = chn;
        s.Grl = grl;
        s.FRL = frl;
        s.LCamW = s.RCamW = 3.75;
        sections.push_back(s);
        return sections.back();
    }
    ReadingsOf readingsOf() const {
        return [this](const QString& chn) {
            auto it = readings.find(chn);
            return it == readings.end() ? std::vector<store::CSectRow>{} : it->second;
        };
    }
    // Show for the boxes' range: the grid and the boxes' levels and datum.
    QString show(ui::GridModel& g, LSectBoxes& b) const {
        const ShowOutcome out = showTable(g, selectRange(sections, b.cboFrChn, b.cboToChn), readingsOf());
        if (!out.shown) return out.message;
        b.lblMn = out.lblMn;
        b.lblMx = out.lblMx;
        b.txtDtm = out.txtDtm;
        return {};
    }
    std::vector<SectionFrl> formationLevels() const {
        std::vector<SectionFrl> out;
        for (const store::LSectRow& s : sections) out.push_back({s.chn, s.FRL});
        return out;
    }
};

// "01-250" for 1250 m (two kilometre digits).
inline QString chn(int metres) {
    return QStringLiteral("%1-%2").arg(metres / 1000, 2, 10, QLatin1Char('0')).arg(metres % 1000, 3, 10, QLatin1Char('0'));
}

// The texts of a drawing by their string.
inline std::vector<const cad::Text*> textsOf(const cad::Document& d, const QString& text) {
    std::vector<const cad::Text*> out;
    for (const auto& e : d.ModelSpace())
        if (e->kind() == cad::EntityKind::Text) {
            const auto* t = static_cast<const cad::Text*>(e.get());
            if (t->TextString() == text) out.push_back(t);
        }
    return out;
}

inline QStringList allTexts(const cad::Document& d) {
    QStringList out;
    for (const auto& e : d.ModelSpace())
        if (e->kind() == cad::EntityKind::Text) out << static_cast<const cad::Text*>(e.get())->TextString();
    return out;
}

template <class E>
std::vector<const E*> entities(const cad::Document& d, cad::EntityKind kind) {
    std::vector<const E*> out;
    for (const auto& e : d.ModelSpace())
        if (e->kind() == kind) out.push_back(static_cast<const E*>(e.get()));
    return out;
}

inline std::vector<const cad::LWPolyline*> polylines(const cad::Document& d) {
    return entities<cad::LWPolyline>(d, cad::EntityKind::LWPolyline);
}

// Sheet positions agree within a micrometre of the plotted sheet (levels are
// single-precision numbers).
inline bool near(double a, double b) { return std::fabs(a - b) < 1e-4; }

// A two-vertex polyline from (x1, y1) to (x2, y2).
inline const cad::LWPolyline* segment(const cad::Document& d, double x1, double y1, double x2, double y2) {
    for (const cad::LWPolyline* p : polylines(d)) {
        const auto& v = p->xy();
        if (v.size() == 4 && near(v[0], x1) && near(v[1], y1) && near(v[2], x2) && near(v[3], y2)) return p;
    }
    return nullptr;
}

// The polyline holding the vertex (x, y).
inline const cad::LWPolyline* throughVertex(const cad::Document& d, double x, double y) {
    for (const cad::LWPolyline* p : polylines(d)) {
        const auto& v = p->xy();
        for (size_t i = 0; i + 1 < v.size(); i += 2)
            if (near(v[i], x) && near(v[i + 1], y)) return p;
    }
    return nullptr;
}

// Saves the drawing, checks its handles, and reads the file back.
inline std::unique_ptr<cad::Document> savedAndRead(cad::Document& d, const QString& path) {
    d.SaveAs(path);
    EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(path));
    return cad::Document::open(path);
}

// An independent reading of a DXF file with python3's ezdxf: its audit, the
// texts (string, insertion x and y, layer), the polyline vertices and the
// MY_APP data. An empty object when ezdxf is not installed.
inline QJsonObject ezdxfReport(const QString& path) {
    if (!testsupport::havePeer("ezdxf")) return {};
    static const char* script = R"PY(
import sys, json
try:
    import ezdxf
except ImportError:
    print("{}"); sys.exit(0)
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
texts = [[t.dxf.text, t.dxf.insert[0], t.dxf.insert[1], t.dxf.layer] for t in msp.query("TEXT")]
lw = [[list(map(list, p.get_points("xy"))), p.dxf.layer] for p in msp.query("LWPOLYLINE")]
xdata = [[e.dxf.text if e.dxftype() == "TEXT" else "", [[c, v] for c, v in e.get_xdata("MY_APP")]]
         for e in msp if e.has_xdata("MY_APP")]
print(json.dumps({"audit": [str(e.message) for e in doc.audit().errors], "texts": texts, "lw": lw,
                  "xdata": xdata, "layers": [l.dxf.name for l in doc.layers]}))
)PY";
    return testsupport::peerJson(QString::fromLatin1(script), {path});
}

// A sheet to draw: a project, its table and the window's boxes.
class SheetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        layoutTable(table);
        data.nameOfWork = "Road A";
        data.projectFolder = dir.path() + u'/';
    }
    // The range boxes, the scales (the vertical one a tenth) and the layer
    // name as the window sets them.
    void useRange(const QString& from, const QString& to, const QString& hScale) {
        boxes.cboFrChn = from;
        boxes.cboToChn = to;
        boxes.cboHScale = hScale;
        boxes.txtVScale = verticalScaleFor(hScale);
        boxes.txtPLName = layerNameFor(from, to);
        data.lastChainage = project.sections.empty() ? to : project.sections.back().chn;
    }
    void show() {
        ASSERT_EQ(project.show(table, boxes), "");
        data.sections = project.formationLevels();
    }
    // One sheet into a fresh drawing; nothing may fail.
    std::unique_ptr<cad::Document> drawn(SheetOutcome* outcome = nullptr) {
        auto d = std::make_unique<cad::Document>();
        QStringList failures;
        const SheetOutcome out = drawSheet(*d, table, boxes, refs, data, failures);
        EXPECT_TRUE(out.drawn) << out.message.toStdString();
        EXPECT_EQ(failures, QStringList());
        if (outcome) *outcome = out;
        return d;
    }
    DrawHooks hooksInto(cad::Document& d) {
        return {[&d] { return &d; }, [this](LSectBoxes& b) { return project.show(table, b); }};
    }

    QTemporaryDir dir;
    Project project;
    ui::GridModel table;
    LSectBoxes boxes;
    SideLayers refs;
    SheetData data;
};

} // namespace lsecttest
