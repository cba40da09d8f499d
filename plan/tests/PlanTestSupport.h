#pragma once
// What the plan tests share: apex grids from (apex, chainage, fore
// bearing) rows with their derived columns computed, a temporary project
// database, and drawings saved as DXF and read back.
#include "core/ProjectSchema.h"
#include "plan/ApexGrid.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/db/Database.h"
#include "tests/support/DxfChecks.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace plantest {

using testsupport::errorOf;

struct Apex {
    const char* chn;
    const char* fb;
};

// The apex grid of the plan window holding the apexes, numbered 1, 2, ...,
// with CalMsfg run over it.
inline ui::GridModel apexGrid(const std::vector<Apex>& apexes) {
    ui::GridModel g;
    plan::setUpApexGrid(g);
    std::vector<store::PlanRow> rows;
    for (size_t i = 0; i < apexes.size(); ++i)
        rows.push_back({QString::number(i + 1), QString::fromLatin1(apexes[i].chn),
                        QString::fromLatin1(apexes[i].fb).toDouble(), 0, 0});
    plan::fillApexGrid(g, rows);
    plan::CalMsfg(g);
    return g;
}

// A temporary folder with an empty project database.
class TempProject {
public:
    TempProject() : db_(ProjectSchema::createProjectFile(file(QStringLiteral("Road.mdb")))) {}
    ~TempProject() { db_.Close(); }
    QString folder() const { return QDir(dir_.path()).absolutePath() + QLatin1Char('/'); }
    QString file(const QString& name) const { return folder() + name; }
    db::Database& db() { return db_; }
    long long count(const QString& table) {
        db::Recordset rs = db_.OpenTable(table);
        return rs.RecordCount();
    }

private:
    QTemporaryDir dir_;
    db::Database db_;
};

// The drawing saved to a DXF file and read back.
inline std::unique_ptr<cad::Document> roundTrip(cad::Document& doc, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("LRod.dxf"));
    doc.SaveAs(path);
    return cad::Document::open(path);
}

// The single-line texts of a drawing file as ezdxf reads them: each as
// written and as shown (its codes resolved); empty without ezdxf.
inline QJsonObject ezdxfTexts(const QString& path) {
    return testsupport::ezdxfJson(path, QStringLiteral(R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
texts = [[t.dxf.text, t.plain_text()] for t in doc.modelspace().query("TEXT")]
print(json.dumps({"texts": texts}))
)PY"));
}

// The entities of one kind in model space, in drawing order.
template <class E>
std::vector<E*> entities(cad::Document& doc, cad::EntityKind kind) {
    std::vector<E*> out;
    for (const auto& e : doc.ModelSpace())
        if (e->kind() == kind) out.push_back(static_cast<E*>(e.get()));
    return out;
}

} // namespace plantest
