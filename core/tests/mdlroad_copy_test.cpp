// Copying projects, merging another project's chainages, chainage lists, IsN
// and emptying grids.
#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "core/clsOrvaneG2.h"
#include "platform/ui/GridModel.h"
#include "tests/project/ProjectFixture.h"
#include "tests/support/ScriptedDialogsFixture.h"

#include <QFile>

using namespace testsupport;
using namespace MdlRoad;

namespace {

// Walks the recordset in the order of its Chn index, from the first row to the end, and collects
// each row's chn as text.
QStringList chainages(db::Recordset rs) {
    QStringList out;
    rs.SetIndex(QStringLiteral("Chn"));
    rs.MoveFirst();
    while (!rs.Eof()) {
        out << rs.Value("chn").toString();
        rs.MoveNext();
    }
    return out;
}

} // namespace

// The source is a generated project of 8 chainages with 5 readings each. The target's Road file is
// a copy of the schema template, so every project table exists there before the copy.
TEST_F(ClosesProject, CopyCarriesEveryRowValueForValue) {
    ProjectFolder source(8, 5);
    ProjectFolder target(-1);
    QFile::copy(ProjectSchema::ensureTemplate(), target.road());
    db::Database from = db::Database::Open(source.road(), ProjectKeys::projectKey());
    db::Database to = db::Database::Open(target.road(), ProjectKeys::projectKey());
    // HCur and Othr get one row each in the source, so the copy is also checked on tables that
    // would otherwise hold nothing.
    from.Execute(QStringLiteral("INSERT INTO HCur (CNo, Apex) VALUES (1, '00-100')"));
    from.Execute(QStringLiteral("INSERT INTO Othr (Tno, chn, RemNum) VALUES (1, '00-000', 75)"));
    // CpyPrj's result is checked against the sum of the source's rows over every project table, so
    // it counts rows copied, not tables.
    const long long copied = CpyPrj(from, to);
    long long expected = 0;
    for (const auto& t : ProjectSchema::projectTables()) {
        EXPECT_EQ(rowCount(to, t.name), rowCount(from, t.name)) << t.name.toStdString();
        expected += rowCount(from, t.name);
    }
    EXPECT_EQ(copied, expected);
    db::Recordset a = from.OpenTable(QStringLiteral("NLay"));
    db::Recordset b = to.OpenTable(QStringLiteral("NLay"));
    // A sample of NLay fields is compared on the first row of each side: on/off, thickness, width
    // and area slots.
    for (const QString& f : {QStringLiteral("L0n"), QStringLiteral("L3h"), QStringLiteral("L7wl"), QStringLiteral("L9a")}) {
        EXPECT_EQ(a.Value(f), b.Value(f)) << f.toStdString();  // Null stays Null
    }
    EXPECT_FALSE(b.Value("L9a").isValid());
    // Copying again replaces the rows rather than adding to them.
    CpyPrj(from, to);
    // 40 is the source's 8 chainages × 5 readings. A second copy that appended rows would leave
    // 80.
    EXPECT_EQ(rowCount(to, QStringLiteral("CSect")), 40);
    from.Close();
    to.Close();
}

// Mine has 10 chainages at 20 m steps and theirs has 15 from another seed, so the first 10
// chainages are shared but their levels differ.
TEST_F(ClosesProject, MergeAddsOnlyTheChainagesTheOpenProjectLacks) {
    ProjectFolder mine(10, 4, 1);     // 00-000 .. 00-180
    ProjectFolder theirs(15, 4, 2);   // 00-000 .. 00-280, other levels
    {
        db::Database t = db::Database::Open(theirs.road(), ProjectKeys::projectKey());
        // Theirs gets VCur and Plan rows at 00-100, 00-200 and 00-260. Only the first of these is
        // also in mine.
        for (const auto& [sno, chn] : {std::pair{1, "00-100"}, std::pair{2, "00-200"}, std::pair{3, "00-260"}}) {
            t.Execute(QStringLiteral("INSERT INTO VCur (SNo, chn, FFrl) VALUES (?, ?, 1)"), {sno, QString::fromLatin1(chn)});
            t.Execute(QStringLiteral("INSERT INTO Plan (Apx, chn, FB) VALUES (?, ?, 10)"), {sno, QString::fromLatin1(chn)});
        }
        // This NLay row's chainage has no section in theirs. RsNLay ends at 15, mine's 10 plus 5,
        // so it is not carried over.
        t.Execute(QStringLiteral("INSERT INTO NLay (chn, L0) VALUES ('00-020x', 1)"));
        t.Close();
    }
    OpnPrj(mine.path());
    DbRoad.Execute(QStringLiteral("INSERT INTO VCur (SNo, chn, FFrl) VALUES (7, '00-100', 5)"));
    DbRoad.Execute(QStringLiteral("INSERT INTO Plan (Apx, chn, FB) VALUES (1, '00-100', 5)"));
    RsLSect.SetIndex(QStringLiteral("Chn"));
    // Mine's ground level at a shared chainage is kept, to show later that the merge does not
    // overwrite it with theirs.
    RsLSect.Seek(u"=", {QStringLiteral("00-020")});
    const double myGrl = RsLSect.Value("Grl").toDouble();

    // 5 is the number of chainages only theirs has, 00-200 to 00-280 (15 − 10).
    EXPECT_EQ(MrgPrj(theirs.road()), 5);
    EXPECT_EQ(RsLSect.RecordCount(), 15);  // seen at once by the shared recordsets
    // 60 cross-section rows are 15 chainages × 4 readings.
    EXPECT_EQ(RsCSect.RecordCount(), 15 * 4);
    EXPECT_EQ(RsNLay.RecordCount(), 15);
    EXPECT_DOUBLE_EQ(RsLSect.Value("Grl").toDouble(), myGrl);  // an existing chainage keeps its values
    EXPECT_EQ(chainages(RsLSect).last(), QStringLiteral("00-280"));
    // Plan at 00-100 is in both projects and stays one row. The two rows only theirs has are
    // added.
    EXPECT_EQ(chainages(RsPlan), (QStringList{"00-100", "00-200", "00-260"}));
    RsVCur.SetIndex(QStringLiteral("SNo"));
    RsVCur.MoveFirst();
    QStringList vc;
    while (!RsVCur.Eof()) {
        vc << RsVCur.Value("SNo").toString() + QLatin1Char(':') + RsVCur.Value("chn").toString();
        RsVCur.MoveNext();
    }
    // Mine's highest VCur SNo is 7. Theirs' rows at 00-200 and 00-260 (SNo 2 and 3) come in as 8
    // and 9, and theirs' 00-100 is not added.
    EXPECT_EQ(vc, (QStringList{"7:00-100", "8:00-200", "9:00-260"}));
    // Merging again adds nothing.
    EXPECT_EQ(MrgPrj(theirs.road()), 0);
    // A second merge finds no missing chainage, so the count stays at 15 × 4.
    EXPECT_EQ(RsCSect.RecordCount(), 60);
}

class ChainageLists : public testsupport::ScriptedDialogsFixture {
protected:
    // Closes the project before the scripted-dialogs fixture's own tear-down runs.
    void TearDown() override {
        ClsPrj();
        ScriptedDialogsFixture::TearDown();
    }
};

// An empty LSect makes both FillChn overloads show the no-data message and return nullopt.
TEST_F(ChainageLists, FillChnListsEachRunOfRepeatsByItsLastMember) {
    ProjectFolder folder(0);
    OpnPrj(folder.path());
    dialogs().expectMessage(QStringLiteral("There is no Data Entry..."));
    EXPECT_EQ(FillChn(), std::nullopt);  // an empty table leaves the boxes as they were
    dialogs().expectMessage(QStringLiteral("There is no Data Entry..."));
    EXPECT_EQ(FillChn(DbRoad), std::nullopt);

    for (const char* c : {"00-020", "00-000", "00-020X", "00-040", "00-020xX", "00-060"}) {
        RsLSect.AddNew();
        RsLSect["chn"] = QString::fromLatin1(c);
        RsLSect.Update();
    }
    RsLSect.AddNew();
    RsLSect["chn"] = QString();  // an empty text is never listed
    RsLSect.Update();
    // 00-020, 00-020X and 00-020xX share one base, and only 00-020xX is listed. The row with empty
    // chn is left out.
    EXPECT_EQ(FillChn(), (QStringList{"00-000", "00-020xX", "00-040", "00-060"}));
    EXPECT_TRUE(RsLSect.Eof());
    // Read with its own statements, the list is the same and RsLSect stays where it was.
    RsLSect.MoveFirst();
    EXPECT_EQ(FillChn(DbRoad), (QStringList{"00-000", "00-020xX", "00-040", "00-060"}));
    EXPECT_EQ(G2().IsN(RsLSect["chn"]).toString(), QString());
}

// Each blank follows the field's type: false for the on/off flag, 0.0 for thickness, 0 for colour,
// an empty text for the name.
TEST_F(ChainageLists, IsNGivesTheBlankOfTheFieldsType) {
    ProjectFolder folder(0);
    OpnPrj(folder.path());
    const clsOrvaneG2& g = G2();
    // No current row: the blank, silently.
    EXPECT_EQ(g.IsN(RsLSect["chn"]), QVariant(QString()));
    RsNLay.AddNew();
    RsNLay["chn"] = QStringLiteral("00-000");
    RsNLay.Update();
    RsNLay.MoveFirst();
    EXPECT_EQ(g.IsN(RsNLay["L0"]), QVariant(false));
    EXPECT_EQ(g.IsN(RsNLay["L0h"]), QVariant(0.0));
    EXPECT_EQ(g.IsN(RsNLay["L0Cr"]), QVariant(0));
    EXPECT_EQ(g.IsN(RsNLay["L0n"]), QVariant(QString()));
    EXPECT_EQ(g.IsN(RsNLay["chn"]), QVariant(QStringLiteral("00-000")));
    // Any other failure is shown with its number.
    db::Field f = RsNLay["chn"];
    RsNLay.Close();
    dialogs().expectMessage(QStringLiteral("3420 <-> Object invalid or no longer set."));
    EXPECT_EQ(g.IsN(f), QVariant(QString()));
}

TEST_F(ChainageLists, ClrGridLeavesTheHeadingAndOneEmptyRow) {
    // A 5 × 4 grid with a heading in row 0, text in row 1 and the current cell at (3, 2). After
    // ClrGrid only the heading row and one cleared row remain, with the current cell at (1, 1).
    ui::GridModel grid(5, 4);
    grid.setText(0, 1, QStringLiteral("Offset"));
    grid.setText(1, 2, QStringLiteral("101.5"));
    grid.setCurrent(3, 2);
    ClrGrid(grid);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(0, 1), QStringLiteral("Offset"));
    EXPECT_EQ(grid.text(1, 2), QString());
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);
}
