// The project schema and the template made from it.
#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/db/FieldValue.h"
#include "tests/project/ProjectFixture.h"

#include <QFile>
#include <QFileInfo>

using namespace testsupport;

// The template must be rebuilt after removal, and a second call must return the same path. It
// opens with the project key and holds every schema table empty, with matching field count, field
// types and index uniqueness. Opening it with the level-file key must fail with 3031.
TEST(ProjectSchema, TemplateIsMadeFromTheSchemaWhenMissing) {
    QFile::remove(ProjectSchema::templatePath());
    const QString path = ProjectSchema::ensureTemplate();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(ProjectSchema::ensureTemplate(), path);  // kept once made
    db::Database t = db::Database::Open(path, ProjectKeys::projectKey());
    for (const auto& def : ProjectSchema::projectTables()) {
        SCOPED_TRACE(def.name.toStdString());
        ASSERT_TRUE(t.HasTable(def.name));
        EXPECT_EQ(rowCount(t, def.name), 0);
        const db::TableDef stored = t.Definition(def.name);
        EXPECT_EQ(stored.fields.size(), def.fields.size());
        for (const auto& f : def.fields) {
            ASSERT_TRUE(stored.field(f.name)) << f.name.toStdString();
            EXPECT_EQ(stored.field(f.name)->type, f.type) << f.name.toStdString();
        }
        for (const auto& i : def.indexes) {
            ASSERT_TRUE(stored.index(i.name)) << i.name.toStdString();
            EXPECT_EQ(stored.index(i.name)->unique, i.unique);
        }
    }
    EXPECT_EQ(errorOf([&] { db::Database::Open(path, ProjectKeys::levelFileKey()); }), 3031);
    t.Close();
}

// Index uniqueness is pinned table by table, because other code depends on duplicate-key errors.
// Among these rows, only LSect.Chn, CSect.CSO and Plan.Chn are unique.
TEST(ProjectSchema, UniqueWherePartsRelyOnDuplicateErrors) {
    struct Case {
        const char* table;
        const char* index;
        bool unique;
    };
    const Case cases[] = {{"LSect", "Chn", true}, {"CSect", "CSO", true},   {"Plan", "Chn", true},
                          {"FRL", "Chn", false},  {"VCur", "Chn", false},   {"VCur", "SNo", false},
                          {"LDrn", "Chn", false}, {"RDrn", "Chn", false},   {"LLNED", "Chn", false},
                          {"LLNED", "SNo", false}, {"Mid", "XYZ", false},   {"Othr", "Chn", false},
                          {"Othr", "TChn", false}, {"NLay", "Chn", false},  {"Grl", "Ln", false},
                          {"GFrl", "Ln", false},  {"HCur", "CNo", false}};
    for (const Case& c : cases) {
        const db::TableDef* t = ProjectSchema::projectTable(QString::fromLatin1(c.table));
        ASSERT_TRUE(t) << c.table;
        const db::IndexDef* i = t->index(QString::fromLatin1(c.index));
        ASSERT_TRUE(i) << c.table << " " << c.index;
        EXPECT_EQ(i->unique, c.unique) << c.table << " " << c.index;
    }
    // Field types the Parts name.
    const db::TableDef* cs = ProjectSchema::projectTable(QStringLiteral("CSect"));
    EXPECT_EQ(cs->field(u"oft")->type, db::FieldType::Single);
    EXPECT_EQ(cs->field(u"Calc")->type, db::FieldType::Boolean);
    const db::TableDef* nlay = ProjectSchema::projectTable(QStringLiteral("NLay"));
    // NLay must have 2 + 16 * 7 = 114 fields, and L15Cr is checked by name.
    EXPECT_EQ(nlay->fields.size(), 2 + 16 * 7);
    EXPECT_TRUE(nlay->field(u"L15Cr"));
    EXPECT_EQ(ProjectSchema::projectTable(QStringLiteral("Offset"))->field(u"chn")->type, db::FieldType::Double);
    EXPECT_EQ(ProjectSchema::projectTable(QStringLiteral("Othr"))->field(u"Widt")->type, db::FieldType::Single);
    EXPECT_EQ(ProjectSchema::projectTable(QStringLiteral("LSect"))->field(u"TKper")->type, db::FieldType::Integer);
}

// A row added with only its key must read back the template's defaults: Grl is 0.0 and Lok is
// false. Mir, Grl.rL and HCur.Delt stay Null, which reads as an invalid QVariant.
TEST(ProjectSchema, NewRowsTakeTheTemplatesDefaults) {
    ProjectFolder folder(0);
    db::Database d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    db::Recordset ls = d.OpenTable(QStringLiteral("LSect"));
    ls.AddNew();
    ls["chn"] = QStringLiteral("00-000");
    ls.Update();
    ls.MoveFirst();
    EXPECT_EQ(ls.Value("Grl"), QVariant(0.0));
    EXPECT_EQ(ls.Value("Lok"), QVariant(false));
    EXPECT_FALSE(ls.Value("Mir").isValid());  // Null: the section load ticks Mirror
    db::Recordset book = d.OpenTable(QStringLiteral("Grl"));
    book.AddNew();
    book["Ln"] = 1;
    book.Update();
    book.MoveFirst();
    EXPECT_FALSE(book.Value("rL").isValid());  // an empty cell reads back empty
    db::Recordset hc = d.OpenTable(QStringLiteral("HCur"));
    hc.AddNew();
    hc["CNo"] = 1;
    hc.Update();
    hc.MoveFirst();
    EXPECT_FALSE(hc.Value("Delt").isValid());
    d.Close();
}

// A level file must reopen through openLevelFile with its row intact and the unset column b Null.
// A project database given as a level file fails with 3031. The settings database is created when
// missing and keeps its rows across a close and reopen.
TEST(ProjectSchema, LevelFilesAndTheSettingsDatabaseHaveTheirOwnKeys) {
    ProjectFolder folder(1, 3);
    const QString grl = folder.file(QStringLiteral("book.grl"));
    {
        db::Database lf = ProjectSchema::createLevelFile(grl);
        lf.Execute(QStringLiteral("INSERT INTO Grl (Ln, chn, oft, rL) VALUES (1, '02-540', -3.5, 101.2)"));
        lf.Close();
    }
    db::Database lf = ProjectSchema::openLevelFile(grl);
    db::Recordset rs = lf.OpenTable(QStringLiteral("Grl"));
    EXPECT_EQ(rs.Value("chn").toString(), QStringLiteral("02-540"));
    EXPECT_FALSE(rs.Value("b").isValid());
    lf.Close();
    // A project database chosen as a level file is refused.
    EXPECT_EQ(errorOf([&] { ProjectSchema::openLevelFile(folder.road()); }), 3031);

    // Removing the file first makes openSettingsDatabase create it, including its Pwd table.
    QFile::remove(ProjectSchema::settingsDatabasePath());
    db::Database s = ProjectSchema::openSettingsDatabase();
    EXPECT_TRUE(s.HasTable(QStringLiteral("Pwd")));
    s.Execute(QStringLiteral("INSERT INTO Pwd (Pwd) VALUES (?)"), {QStringLiteral("abc")});
    s.Close();
    db::Database again = ProjectSchema::openSettingsDatabase();
    EXPECT_EQ(rowCount(again, QStringLiteral("Pwd")), 1);
    again.Close();
}
