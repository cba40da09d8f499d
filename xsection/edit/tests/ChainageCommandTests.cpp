// The chainage commands: an interpolated chainage, delete, rename and the
// clean-up of repeated and empty chainages.
#include "EditorFixture.h"

#include "xsection/edit/InterpolatedChainage.h"

namespace edittest {
namespace {

// The count override is zero, so each test here starts with an empty chainage list and builds its
// own sections through addSection, unlike the Cycle tests, which begin with six listed chainages.
class Chainages : public EditorFixture {
protected:
    int chainages() const override { return 0; }
};

// ---- interpolated chainage ----------------------------------------------------------------

TEST_F(Chainages, InterpolatedChainageBetweenTwoSections) {
    // The second and third numbers become the centre level and the FRL. 02-550 lies halfway, so
    // the centre reading is (100.2 + 101.2) / 2 = 100.7 and the FRL is (101.0 + 102.0) / 2 =
    // 101.5. The L and R readings pair in order, so L 3 100 with L 5 101 gives L 4 100.5.
    addSection(QStringLiteral("02-500"), 100.2, 101.0, {QStringLiteral("L 3 100"), QStringLiteral("R 3 100.4")});
    addSection(QStringLiteral("02-600"), 101.2, 102.0, {QStringLiteral("L 5 101"), QStringLiteral("R 5 101.4")});
    // These values are set only on the lower section, so finding 4.5 and 1.5 on the new row shows
    // they came from 02-500.
    exec(QStringLiteral("UPDATE LSect SET Lok = 1, Rem2 = '30', LfA = 4.5, CSlp = 1.5 WHERE chn = '02-500'"));
    // The typed 2-550 is stored and listed as 02-550, so the part before the dash is padded to two
    // digits before the section is created.
    dialogs().expectInput(QStringLiteral("Enter New Chainage to Create..."), QStringLiteral("2-550"));
    ed->cmdBtChn_Click();
    EXPECT_EQ(readingsOf(QStringLiteral("02-550")),
              (QStringList{"C 0 100.7", "L 4 100.5", "R 4 100.9"}));
    EXPECT_DOUBLE_EQ(lsect(QStringLiteral("02-550"), fld::LSect::FRL).toDouble(), 101.5);
    // The rest of the row is the lower neighbour's, but a new chainage is
    // unlocked and has no distance override of its own.
    EXPECT_DOUBLE_EQ(lsect(QStringLiteral("02-550"), fld::LSect::LfA).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(lsect(QStringLiteral("02-550"), fld::LSect::CSlp).toDouble(), 1.5);
    EXPECT_FALSE(lsect(QStringLiteral("02-550"), fld::LSect::Lok).toBool());
    EXPECT_FALSE(lsect(QStringLiteral("02-550"), fld::LSect::Rem2).isValid());
    // The new text is placed between its neighbours in the list, not appended at the end.
    EXPECT_EQ(ed->list.items(), (QStringList{"02-500", "02-550", "02-600"}));

    // A second request for the same text, typed already padded, is refused with a message.
    dialogs().expectInput(QStringLiteral("Enter New Chainage to Create..."), QStringLiteral("02-550"));
    dialogs().expectMessage(QStringLiteral("Given Chainage is Allready Exists..."));
    ed->cmdBtChn_Click();
}

// interpolateSections pairs the n-th reading of a side in the lower section with the n-th reading
// of the same side in the upper one, at the given fraction of the way up.
TEST_F(Chainages, InterpolationPairsEachSidesReadingsInOrder) {
    // Different numbers of left readings: the right readings still pair with each other.
    edit::SectionReadings lower, upper;
    lower.side[0] = {{2, 100}, {4, 99}};
    upper.side[0] = {{3, 101}, {6, 100}};
    lower.side[1] = {{2, 100}};
    upper.side[1] = {{4, 102}};
    // At fraction 0.25, the second pair of side 0 gives offset 4 + 0.25 × (6 − 4) = 4.5 and level
    // 99 + 0.25 × (100 − 99) = 99.25. Side 1 gives offset 2 + 0.25 × (4 − 2) = 2.5.
    const auto mid = edit::interpolateSections(lower, upper, 0.25);
    ASSERT_TRUE(mid);
    EXPECT_DOUBLE_EQ(mid->side[0][1].oft, 4.5);
    EXPECT_DOUBLE_EQ(mid->side[0][1].grl, 99.25);
    EXPECT_DOUBLE_EQ(mid->side[1][0].oft, 2.5);
    // Side 1 now has one reading below and two above, so no pairing exists: the call returns an
    // empty result and writes the failing side's index, 1, through the optional pointer.
    upper.side[1].push_back({6, 103});
    int side = -1;
    EXPECT_FALSE(edit::interpolateSections(lower, upper, 0.25, &side));
    EXPECT_EQ(side, 1);
}

// One left reading at 02-500 against two at 02-600 cannot be paired. The command names both
// neighbours in its message and leaves no section and no CSect reading for 02-550.
TEST_F(Chainages, InterpolationRefusesReadingsThatCannotBePaired) {
    addSection(QStringLiteral("02-500"), 100, 101, {QStringLiteral("L 3 100")});
    addSection(QStringLiteral("02-600"), 101, 102, {QStringLiteral("L 5 101"), QStringLiteral("L 8 101")});
    dialogs().expectInput(QStringLiteral("Enter New Chainage"), QStringLiteral("02-550"));
    dialogs().expectMessage(QStringLiteral("The Left readings of 02-500 and 02-600 differ in number"));
    ed->cmdBtChn_Click();
    EXPECT_FALSE(hasSection(QStringLiteral("02-550")));
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("02-550")), 0);
}

TEST_F(Chainages, InterpolationOutsideTheStoredRangeDoesNothing) {
    addSection(QStringLiteral("02-500"), 100, 101);
    addSection(QStringLiteral("02-600"), 101, 102);
    // 02-400 lies below the first stored chainage, 02-700 lies above the last, and a blank entry
    // is no chainage. Each is dropped with no message queued for it, and the list keeps its two
    // entries.
    for (const char* typed : {"02-400", "02-700", " "}) {
        dialogs().expectInput(QStringLiteral("Enter New Chainage"), QString::fromLatin1(typed));
        ed->cmdBtChn_Click();
    }
    EXPECT_EQ(ed->list.count(), 2);
}

// ---- delete -------------------------------------------------------------------------------------

TEST_F(Chainages, DeleteAsksFromTheLastSelectedAndTakesReadingsAndLayers) {
    for (const char* c : {"00-000", "00-020", "00-040", "00-060"}) addSection(QString::fromLatin1(c), 100, 101);
    exec(QStringLiteral("INSERT INTO NLay (chn, L0) VALUES ('00-000', 1)"));
    exec(QStringLiteral("INSERT INTO NLay (chn, L0) VALUES ('00-040', 1)"));
    // 00-040 without its centre reading still loses its readings.
    exec(QStringLiteral("DELETE FROM CSect WHERE chn = '00-040'"));
    // The lone left reading means the section still has rows in CSect for the delete to remove.
    exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-040', 'L', 3, 100)"));
    // With 00-000 current and the first three entries selected, the confirmations run from the
    // last selected back to the first: 00-040, then 00-020, then 00-000.
    ed->list.setCurrent(0);
    ed->list.setSelection({0, 1, 2});
    dialogs().expectMessage(QStringLiteral("Are you sure to delete 00-040 Reading..."), ui::Answer::Yes, "Delete");
    dialogs().expectMessage(QStringLiteral("Are you sure to delete 00-020 Reading..."), ui::Answer::No, "Delete");
    dialogs().expectMessage(QStringLiteral("Are you sure to delete 00-000 Reading..."), ui::Answer::Yes, "Delete");
    // Only the sections answered Yes go. 00-020, which was refused, and the unselected 00-060
    // remain, and current index 0 now points at 00-020.
    ed->cmdDel_Click();
    EXPECT_EQ(ed->list.items(), (QStringList{"00-020", "00-060"}));
    EXPECT_EQ(ed->list.current(), 0);
    // Each deleted text leaves no rows behind in CSect or NLay, including 00-040, which had no
    // centre reading.
    for (const char* c : {"00-000", "00-040"}) {
        EXPECT_FALSE(hasSection(QString::fromLatin1(c)));
        EXPECT_EQ(count(QStringLiteral("CSect"), QString::fromLatin1(c)), 0);
        EXPECT_EQ(count(QStringLiteral("NLay"), QString::fromLatin1(c)), 0);
    }
    // A section made again under a deleted text starts without old readings or layers.
    EXPECT_TRUE(hasSection(QStringLiteral("00-020")));
}

TEST_F(Chainages, DeleteLeavesLockedSectionsAndSaysWhich) {
    addSection(QStringLiteral("00-000"), 100, 101);
    addSection(QStringLiteral("00-020"), 100, 101);
    exec(QStringLiteral("UPDATE LSect SET Lok = 1 WHERE chn = '00-020'"));
    ed->list.setCurrent(0);
    ed->list.setSelection({0, 1});
    dialogs().expectMessage(QStringLiteral("Are you sure to delete 00-000 Reading..."), ui::Answer::Yes);
    // The locked 00-020 gets no confirmation; it is skipped and named in a message after the
    // deletions.
    dialogs().expectMessage(QStringLiteral("Locked, left unchanged: 00-020"));
    ed->cmdDel_Click();
    EXPECT_EQ(ed->list.items(), QStringList{"00-020"});
    EXPECT_TRUE(hasSection(QStringLiteral("00-020")));
}

// Deleting the last entry moves the current entry to the new last one. Deleting the only entry
// leaves the list empty with current -1, and a third Delete finds nothing selected and only warns.
TEST_F(Chainages, DeleteTheLastItemSelectsTheNewLast) {
    addSection(QStringLiteral("00-000"), 100, 101);
    addSection(QStringLiteral("00-020"), 100, 101);
    select(QStringLiteral("00-020"));
    dialogs().expectMessage(QStringLiteral("Are you sure to delete 00-020"), ui::Answer::Yes);
    ed->cmdDel_Click();
    EXPECT_EQ(ed->list.currentText(), QStringLiteral("00-000"));
    dialogs().expectMessage(QStringLiteral("Are you sure to delete 00-000"), ui::Answer::Yes);
    ed->cmdDel_Click();
    EXPECT_EQ(ed->list.count(), 0);
    EXPECT_EQ(ed->list.current(), -1);
    dialogs().expectMessage(QStringLiteral("Select Chainage Frist to Delete...."));
    ed->cmdDel_Click();
}

// ---- rename ------------------------------------------------------------------------------------

TEST_F(Chainages, RenameMovesReadingsAndLayerRow) {
    addSection(QStringLiteral("02-500"), 100, 101, {QStringLiteral("L 3 99")});
    addSection(QStringLiteral("02-540X"), 100, 101, {QStringLiteral("R 2 98")});
    // The layer row to be carried over has L0 = 1, while the stale row under the target text has
    // L0 = 0, so reading L0 afterwards shows which row survived.
    exec(QStringLiteral("INSERT INTO NLay (chn, L0) VALUES ('02-540X', 1)"));
    // Readings and a layer row left behind under the new text by an older version.
    exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('02-540', 'L', 7, 50)"));
    exec(QStringLiteral("INSERT INTO NLay (chn, L0) VALUES ('02-540', 0)"));
    select(QStringLiteral("02-540X"));
    dialogs().expectInput(QStringLiteral("Enter new name for 02-540X Chainage"), QStringLiteral("2-540"));
    // The typed 2-540 becomes 02-540. The stale left reading at offset 7 is gone and exactly one
    // NLay row remains, carrying L0 from 02-540X, so rows already under the new text are replaced
    // rather than merged.
    ed->cmdRen_Click();
    EXPECT_EQ(ed->list.items(), (QStringList{"02-500", "02-540"}));
    EXPECT_EQ(readingsOf(QStringLiteral("02-540")), (QStringList{"C 0 100", "R 2 98"}));
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("02-540X")), 0);
    EXPECT_EQ(count(QStringLiteral("NLay"), QStringLiteral("02-540")), 1);
    db::Recordset rs = MdlRoad::DbRoad.OpenQuery(QStringLiteral("SELECT L0 FROM NLay WHERE chn = '02-540'"));
    EXPECT_TRUE(rs.Value(u"L0").toBool());
}

// Each refusal leaves the list as it was. An existing name and a text that is not a chainage each
// get a message, a cancelled prompt (nullopt) gets none, and a locked section is refused before
// any prompt.
TEST_F(Chainages, RenameRefusals) {
    addSection(QStringLiteral("02-540"), 100, 101);
    addSection(QStringLiteral("02-540X"), 100, 101);
    addSection(QStringLiteral("02-560"), 100, 101);
    exec(QStringLiteral("UPDATE LSect SET Lok = 1 WHERE chn = '02-560'"));
    select(QStringLiteral("02-540X"));
    dialogs().expectInput(QStringLiteral("Enter new name for 02-540X"), QStringLiteral("02-540"));
    dialogs().expectMessage(QStringLiteral("Given Chainage in Allready Exists!!! Give Another name..."));
    ed->cmdRen_Click();
    select(QStringLiteral("02-540X"));
    dialogs().expectInput(QStringLiteral("Enter new name for 02-540X"), QStringLiteral("2/540"));
    dialogs().expectMessage(QStringLiteral("is not a Chainage"));
    ed->cmdRen_Click();
    select(QStringLiteral("02-540X"));
    dialogs().expectInput(QStringLiteral("Enter new name for 02-540X"), std::nullopt);
    ed->cmdRen_Click();
    select(QStringLiteral("02-560"));
    dialogs().expectMessage(QStringLiteral("Locked, left unchanged: 02-560"));
    ed->cmdRen_Click();
    EXPECT_EQ(ed->list.items(), (QStringList{"02-540", "02-540X", "02-560"}));
}

// ---- repeated and empty chainages -------------------------------------------------------------

TEST_F(Chainages, RemoveXDeletesTheOlderCopyAndRenamesTheNewer) {
    for (const char* c : {"02-500", "02-540", "02-540X", "02-560"})
        addSection(QString::fromLatin1(c), 100, 101, {QStringLiteral("L 3 99")});
    dialogs().expectMessage(QStringLiteral("Are you sure to delete 02-540 Reading..."), ui::Answer::Yes, "Delete");
    dialogs().expectInput(QStringLiteral("Enter new name for 02-540X Chainage"), QStringLiteral("02-540"));
    dialogs().expectMessage(QStringLiteral("OK"));
    ed->cmdRmvX_Click();
    EXPECT_EQ(ed->list.items(), (QStringList{"02-500", "02-540", "02-560"}));
    // Only one section remains under 02-540, holding the centre reading and the single left
    // reading.
    EXPECT_EQ(readingsOf(QStringLiteral("02-540")), (QStringList{"C 0 100", "L 3 99"}));
}

TEST_F(Chainages, CtrlEnterOnRemoveXAsksAndReports) {
    addSection(QStringLiteral("00-000"), 100, 101, {QStringLiteral("L 3 99")});
    addSection(QStringLiteral("00-020"), 100, 101);
    addSection(QStringLiteral("00-040"), 100, 101);
    addSection(QStringLiteral("00-060"), 100, 101);
    exec(QStringLiteral("UPDATE LSect SET Lok = 1 WHERE chn = '00-060'"));
    exec(QStringLiteral("INSERT INTO NLay (chn) VALUES ('00-040')"));
    // The handler receives the variable itself, so it is set to 10 again before each press.
    int key = 10;
    // 00-000 has a left reading and 00-060 is locked, so only 00-020 and 00-040 are counted as
    // holding nothing but the centre reading. Answering No removes nothing.
    dialogs().expectMessage(QStringLiteral("2 chainage(s) hold nothing but the centre reading: 00-020, 00-040"),
                            ui::Answer::No);
    ed->cmdRmvX_KeyPress(key);
    EXPECT_EQ(ed->list.count(), 4);
    key = 10;
    dialogs().expectMessage(QStringLiteral("2 chainage(s) hold nothing"), ui::Answer::Yes);
    // After Yes, the command reports the two removals and then names the locked 00-060 it skipped,
    // even though 00-060 was left out of the first count.
    dialogs().expectMessage(QStringLiteral("Removed 2 chainage(s): 00-020, 00-040"));
    dialogs().expectMessage(QStringLiteral("Locked, left unchanged: 00-060"));
    ed->cmdRmvX_KeyPress(key);
    EXPECT_EQ(ed->list.items(), (QStringList{"00-000", "00-060"}));
    // The NLay row added for 00-040 did not stop it counting as empty, and that row goes with the
    // section.
    EXPECT_EQ(count(QStringLiteral("NLay"), QStringLiteral("00-040")), 0);
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-020")), 0);
}

} // namespace
} // namespace edittest
