// The level book's reads and writes of the sections on a project file of the
// oldest version, as it is (with the book tables): the fields it lacks (the
// readings' remarks, the chainage rows' remark) read as Null and are passed
// over when written.
#include "levelbook/BookStore.h"
#include "levelbook/FieldBookReview.h"
#include "levelbook/OtherProject.h"
#include "levelbook/Transfer.h"

#include "BookFixture.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "core/Records.h"
#include "tests/project/OldestProject.h"
#include "tests/project/ProjectFixture.h"

#include <gtest/gtest.h>

using namespace booktest;
using namespace levelbook;

namespace {

namespace cs = fld::CSect;
namespace ls = fld::LSect;

class OldestProject : public ::testing::Test {
protected:
    testsupport::ProjectFolder folder{-1};
    db::Database d = [this] {
        testsupport::makeOldestProject(folder.road());
        db::Database out = db::Database::Open(folder.road(), ProjectKeys::projectKey());
        for (const char* book : {"Grl", "GFrl"}) out.CreateTable(*ProjectSchema::projectTable(book));
        return out;
    }();
    void TearDown() override {
        if (d.IsOpen()) d.Close();
    }

    // "Grl FRL Rmk" of a reading, "missing" when there is none.
    QString reading(const QString& chn, const QString& side, float oft) {
        for (const store::CSectRow& r : store::readRows<store::CSectRow>(d, cs::chn, chn, {cs::Side, cs::oft, cs::Grl, cs::FRL, cs::Rmk}))
            if (r.Side == side && r.oft == oft)
                return QStringLiteral("%1 %2 %3").arg(r.Grl.value_or(0)).arg(r.FRL.value_or(0)).arg(r.Rmk);
        return QStringLiteral("missing");
    }
};

TEST_F(OldestProject, BooksTransferReviewAndCopyOfFormationLevels) {
    ASSERT_FALSE(d.HasField("CSect", "Rmk"));
    ui::GridModel ground = book({
        {"00-020", "", "0", "", "", "", "", "", "101.5", "road"},
        {"00-020", "5", "", "", "", "", "", "", "100.9", ""},
        {"00-060", "", "0", "", "", "", "", "", "99", ""},
    });
    ui::GridModel formation = book({{"00-020", "", "0", "", "", "", "", "", "102.5", ""}});
    const TransferOutcome out = runTransfer(d, ground, formation, UpdateMode::All, 2);
    ASSERT_TRUE(out.done) << out.message.toStdString();
    EXPECT_EQ(reading("00-020", "C", 0), "101.5 102.5 ");
    EXPECT_EQ(reading("00-020", "L", 5), "100.9 0 ");
    EXPECT_EQ(reading("00-060", "C", 0), "99 99 ");
    const std::optional<store::LSectRow> added = store::readFirst<store::LSectRow>(d, ls::chn, "00-060");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Grl, 99.0);
    EXPECT_EQ(added->RemRem, "");

    // The books round-trip, and the review finds the stored points.
    ASSERT_TRUE(saveBooks(d, ground, formation).saved);
    ui::GridModel loaded;
    setupBook(loaded);
    loadBook(d, Book::Ground, loaded);
    ASSERT_EQ(loaded.rows(), 4);
    EXPECT_EQ(line(loaded, 2), "00-020|5|||||||100.9|");
    ui::GridModel review;
    setupReview(review);
    EXPECT_EQ(buildReview(d, review), "");
    EXPECT_EQ(review.text(2, fbcol::NewRL), "100.9");
    d.Close();

    // Formation levels copied into the file as another project.
    ui::GridModel levels = book({{"00-040", "", "", "5", "", "", "", "", "101.75", ""}});
    const CopyOutcome copied = copyFormationLevels(folder.road(), levels);
    ASSERT_TRUE(copied.done) << copied.message.toStdString();
    d = db::Database::Open(folder.road(), ProjectKeys::projectKey());
    EXPECT_EQ(reading("00-040", "R", 5), "102.25 101.75 ");
}

} // namespace
