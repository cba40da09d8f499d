/*
 * Checks that the ground and formation books are saved to the project database together and loaded
 * back. Each test gets a fresh project file. stored() reads a book's table as one "|"-joined text
 * per line, with "null" for an empty field, so the expected lists show exactly what saveBooks
 * wrote. A save either writes both tables or, on a bad cell or a database failure, leaves both as
 * they were and says why.
 */
#include "levelbook/BookStore.h"

#include "BookFixture.h"

#include "core/ProjectSchema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;

namespace {

class Store : public testsupport::ScriptedDialogsFixture {
protected:
    QTemporaryDir dir;
    db::Database d = ProjectSchema::createProjectFile(dir.filePath("Road.mdb"));

    QStringList stored(Book b) {
        QStringList out;
        // Present numbers go through vb::CStr, so 1.500 appears as 1.5 and 100.000 as 100.
        auto num = [](const std::optional<double>& v) { return v ? vb::CStr(*v) : QStringLiteral("null"); };
        forEachStoredLine(d, bookTable(b), [&](const BookRow& r) {
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                       .arg(r.Ln)
                       .arg(r.chn, num(r.oft), num(r.b), num(r.i), num(r.f), num(r.hI), num(r.rL),
                            r.Rem ? *r.Rem : QStringLiteral("null"));
        });
        return out;
    }
};

} // namespace

TEST_F(Store, BothBooksRoundTrip) {
    // Trace of the stored lines below: chainages are trimmed and a left offset is stored negative
    // (2.5 becomes -2.5). A right offset is stored positive, a centre or empty line as 0, and a
    // remark of blanks as null.
    ui::GridModel ground = book({
        {"00-000", "", "", "", "1.500", "", "", "101.500", "100.000", "BM"},
        {" 02-540 ", "2.5", "", "", "", "1.25", "", "", "", ""},
        {"1/5/40", "", "0", "", "", "1.2", "", "", "", "   "},
        {"CP", "", "", "", "0.8", "", "1.2", "", "", ""},
        {"02-560", "", "", "3", "", "0.5", "", "", "", "TBM"},
        {"02-560", "1", "", "2", "", "", "", "", "", ""},   // both: the right offset is stored
        {},
    });
    ui::GridModel formation = book({{"02-540", "", "0", "", "", "1.1", "", "", "99.9", ""}});

    const SaveOutcome out = saveBooks(d, ground, formation);
    ASSERT_TRUE(out.saved) << out.message.toStdString();
    EXPECT_EQ(ground.text(2, Chn), " 02-540 ");   // the cell keeps its blanks
    EXPECT_EQ(ground.text(3, Chn), "1-5/40");     // only the first "/" becomes "-"
    EXPECT_EQ(stored(Book::Ground), QStringList({
                                        "1|00-000|0|1.5|null|null|101.5|100|BM",
                                        "2|02-540|-2.5|null|1.25|null|null|null|null",
                                        "3|1-5/40|0|null|1.2|null|null|null|null",
                                        "4|CP|0|0.8|null|1.2|null|null|null",
                                        "5|02-560|3|null|0.5|null|null|null|TBM",
                                        "6|02-560|2|null|null|null|null|null|null",
                                        "7||0|null|null|null|null|null|null",
                                    }));
    EXPECT_EQ(stored(Book::Formation), QStringList({"1|02-540|0|null|1.1|null|null|99.9|null"}));

    ui::GridModel g;
    setupBook(g);
    // Rows start at 1 under the heading row, so seven stored lines give eight rows; a negative
    // offset goes back to Left and 0 to Center.
    loadBook(d, Book::Ground, g);
    EXPECT_EQ(g.rows(), 8);
    EXPECT_EQ(line(g, 1), "00-000||0||1.5|||101.5|100|BM");
    EXPECT_EQ(line(g, 2), "02-540|2.5||||1.25||||");
    EXPECT_EQ(line(g, 4), "CP||0||0.8||1.2|||");
    EXPECT_EQ(line(g, 5), "02-560|||3||0.5||||TBM");
    EXPECT_EQ(line(g, 7), "||0|||||||");
}

TEST_F(Store, LinesAreRenumberedAndEmptyTablesGiveOneLine) {
    // Lines inserted out of order with gaps load in Ln order and are saved back as 1 to 3. The
    // empty formation table still loads as one blank line, which saves with offset 0.
    d.Execute("INSERT INTO Grl (Ln, chn, oft, rL) VALUES (9, 'c', NULL, 3), (3, 'a', -1, 1), (7, 'b', 2, NULL)");
    ui::GridModel ground, formation;
    setupBook(ground);
    setupBook(formation);
    loadBook(d, Book::Ground, ground);
    loadBook(d, Book::Formation, formation);
    EXPECT_EQ(column(ground, Chn), QStringList({"a", "b", "c"}));
    EXPECT_EQ(line(ground, 3), "c||0||||||3|");   // a Null offset is a centre reading
    EXPECT_EQ(formation.rows(), 2);
    EXPECT_EQ(line(formation, 1), "|||||||||");

    ASSERT_TRUE(saveBooks(d, ground, formation).saved);
    EXPECT_EQ(stored(Book::Ground),
              QStringList({"1|a|-1|null|null|null|null|1|null", "2|b|2|null|null|null|null|null|null",
                           "3|c|0|null|null|null|null|3|null"}));
    EXPECT_EQ(stored(Book::Formation), QStringList({"1||0|null|null|null|null|null|null"}));
}

TEST_F(Store, ABadCellLeavesBothTablesAsTheyWere) {
    ui::GridModel ground = book({{"00-000", "", "0", "", "1.5", "", "", "", "100", ""}});
    ui::GridModel formation = book({{"00-000", "", "0", "", "", "1", "", "", "99", ""}});
    ASSERT_TRUE(saveBooks(d, ground, formation).saved);
    const QStringList groundBefore = stored(Book::Ground), formationBefore = stored(Book::Formation);

    // Three bad cells in rows 5 to 7: a number with a stray letter, a level that is no number, and
    // an offset of 1e400, beyond a double's range.
    ground = book({{"00-000"}, {"00-010"}, {"00-020"}, {"00-030"}, {"00-040", "", "", "", "1.2x", "", "", "", "", ""},
                   {"00-050", "", "", "", "", "", "", "", "abc", ""}, {"00-060", "", "1e400"}});
    const SaveOutcome out = saveBooks(d, ground, formation);
    EXPECT_FALSE(out.saved);
    // The message names the chainage of the first bad line, and badCell points at that cell.
    EXPECT_EQ(out.message, "Typing Mistake ch @00-040");
    ASSERT_TRUE(out.badCell);
    EXPECT_EQ(out.badCell->row, 5);
    EXPECT_EQ(out.badCell->col, BS);
    EXPECT_TRUE(ground.style(5, BS).strike);
    EXPECT_EQ(ground.backColour(5, BS), colour::BadCell);
    EXPECT_TRUE(ground.style(6, RL).strike);   // every bad cell is marked
    EXPECT_TRUE(ground.style(7, Center).strike);   // an offset no road has, not a bare "Overflow"
    // Neither table changes, not even the formation table, whose lines were all valid.
    EXPECT_EQ(stored(Book::Ground), groundBefore);
    EXPECT_EQ(stored(Book::Formation), formationBefore);

    // Corrected, the book saves and the marks go.
    ground.setText(5, BS, "1.2");
    ground.setText(6, RL, "100");
    ground.setText(7, Center, "0");
    ASSERT_TRUE(saveBooks(d, ground, formation).saved);
    EXPECT_FALSE(ground.style(5, BS).strike);
    EXPECT_EQ(ground.backColour(5, BS), ground.gridBackColour());
    EXPECT_EQ(stored(Book::Ground).size(), 7);
}

TEST_F(Store, ADatabaseFailureRollsBothTablesBack) {
    ui::GridModel ground = book({{"00-000", "", "0", "", "1.5", "", "", "", "100", ""}});
    ui::GridModel formation = book({{"00-000", "", "0"}});
    ASSERT_TRUE(saveBooks(d, ground, formation).saved);
    const QStringList before = stored(Book::Ground);

    ground = book({{"00-010"}});
    // Sixty digits overflow the chainage field, so the database refuses the formation lines. The
    // ground lines from the same save are rolled back with them.
    formation = book({{QString(60, u'9').toUtf8().constData()}});   // longer than the chainage field
    const SaveOutcome out = saveBooks(d, ground, formation);
    EXPECT_FALSE(out.saved);
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_EQ(stored(Book::Ground), before);
    EXPECT_TRUE(ground.isVisible());
}
