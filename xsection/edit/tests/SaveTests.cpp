// The Save command: the overwrite question, repeated chainages, the chainage
// form, validation before anything is written, the one transaction, the
// readings of a chainage and the layer row.
#include "EditorFixture.h"

#include "core/BoxText.h"
#include "core/ChainageText.h"
#include "tests/project/OtherInstance.h"
#include "tests/support/FuseMount.h"
#include "tests/support/UserKeys.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace edittest {
namespace {

class Save : public EditorFixture {
protected:
    // Loads a chainage and enters edit mode.
    void edit(const QString& chn) {
        load(chn);
        ed->cmdEdit_Click();
        ASSERT_TRUE(ed->EdtMode);
    }
    void setChn(const QString& t) { ed->tpl.setText(ed->tpl.txtChn, t, "txtChn"); }
};

TEST_F(Save, YesOverwritesTheStoredReadings) {
    edit(QStringLiteral("00-020"));
    ed->grid.setText(2, design::gc::Grl, QStringLiteral("99.5"));
    ed->env.unSaved = true;
    saveOver(ui::Answer::Yes);
    EXPECT_FALSE(ed->EdtMode);
    EXPECT_FALSE(ed->UnSaved());
    EXPECT_TRUE(readingsOf(QStringLiteral("00-020")).contains(QStringLiteral("L 0.75 99.5")));
    EXPECT_EQ(ed->list.count(), 6);
}

TEST_F(Save, NoAppendsXUntilTheTextIsFree) {
    exec(QStringLiteral("INSERT INTO LSect (chn) VALUES ('00-020X')"));
    ed->fillList();
    edit(QStringLiteral("00-020"));
    const QStringList before = readingsOf(QStringLiteral("00-020"));
    // One question: the first "X" text is taken too, so a second "X" goes on without asking.
    saveOver(ui::Answer::No);
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-020XX"));
    EXPECT_EQ(ed->list.currentText(), QStringLiteral("00-020XX"));
    EXPECT_EQ(readingsOf(QStringLiteral("00-020XX")), before);
    EXPECT_EQ(readingsOf(QStringLiteral("00-020")), before);
    EXPECT_EQ(count(QStringLiteral("NLay"), QStringLiteral("00-020XX")), 1);
    EXPECT_FALSE(ed->EdtMode);
}

TEST_F(Save, CancelKeepsEditingAndTheChangesUnsaved) {
    edit(QStringLiteral("00-020"));
    ed->env.unSaved = true;
    const QString fill = state.quantities[0];
    exec(QStringLiteral("UPDATE NLay SET L0h = 0.5 WHERE chn = '00-020'"));
    saveOver(ui::Answer::Cancel);
    EXPECT_TRUE(ed->EdtMode);
    EXPECT_TRUE(ed->UnSaved());
    // Neither the quantities nor the layer row were touched.
    EXPECT_EQ(state.quantities[0], fill);
    db::Recordset rs = MdlRoad::DbRoad.OpenQuery(QStringLiteral("SELECT L0h FROM NLay WHERE chn = '00-020'"));
    EXPECT_DOUBLE_EQ(rs.Value(u"L0h").toDouble(), 0.5);
}

TEST_F(Save, EmptyChainageWritesNothingAndKeepsTheChanges) {
    edit(QStringLiteral("00-020"));
    ed->env.unSaved = true;
    setChn(QStringLiteral("   "));
    dialogs().expectMessage(QStringLiteral("1st give Chainage..."));
    ed->cmdSave_Click();
    EXPECT_TRUE(ed->EdtMode);
    EXPECT_TRUE(ed->UnSaved());
}

TEST_F(Save, AFailureHalfWayLeavesTheStoredSectionAsItWas) {
    edit(QStringLiteral("00-040"));
    const QStringList before = readingsOf(QStringLiteral("00-040"));
    const QVariant lfa = lsect(QStringLiteral("00-040"), fld::LSect::LfA);
    ed->labels.lblFL = QStringLiteral("99.5");
    // The remark of the last reading is longer than the reading table keeps.
    ed->grid.setText(ed->grid.rows() - 1, design::gc::Rem, QString(80, u'r'));
    dialogs().expectMessage(QStringLiteral("Chainage is allready exists!"), ui::Answer::Yes);
    dialogs().expectMessage(QStringLiteral("OrvaneMain-SaveMe-"));
    ed->cmdSave_Click();
    EXPECT_EQ(readingsOf(QStringLiteral("00-040")), before);
    EXPECT_EQ(lsect(QStringLiteral("00-040"), fld::LSect::LfA), lfa);
    EXPECT_TRUE(ed->EdtMode);
    EXPECT_TRUE(ed->grid.isVisible());
}

TEST_F(Save, ANewChainageFailingHalfWayIsNeitherStoredNorListed) {
    edit(QStringLiteral("00-040"));
    setChn(QStringLiteral("00-050"));
    ed->grid.setText(2, design::gc::Rem, QString(80, u'r'));
    dialogs().expectMessage(QStringLiteral("OrvaneMain-SaveMe-"));
    ed->cmdSave_Click();
    EXPECT_FALSE(hasSection(QStringLiteral("00-050")));
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-050")), 0);
    EXPECT_EQ(ed->list.indexOf(QStringLiteral("00-050")), -1);
}

TEST_F(Save, ReadingsOfTheChainageGoEvenWithoutACentreRow) {
    // Readings stored under a chainage without its centre reading, and under
    // a chainage that has no section row at all.
    exec(QStringLiteral("DELETE FROM CSect WHERE chn = '00-040' AND Side = 'C'"));
    exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-050', 'L', 9, 50)"));
    edit(QStringLiteral("00-040"));
    const int shown = ed->grid.rows() - 1;
    saveOver(ui::Answer::Yes);
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-040")), shown);
    ed->cmdEdit_Click();
    setChn(QStringLiteral("00-050"));
    ed->cmdSave_Click();
    EXPECT_FALSE(readingsOf(QStringLiteral("00-050")).contains(QStringLiteral("L 9 50")));
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-050")), shown);
}

TEST_F(Save, ChainageIsStoredInTheProjectsForm) {
    edit(QStringLiteral("00-040"));
    setChn(QStringLiteral(" 0-50 "));
    ed->cmdSave_Click();
    EXPECT_TRUE(hasSection(QStringLiteral("00-050")));
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-050"));
    EXPECT_EQ(ed->list.items().indexOf(QStringLiteral("00-050")), 3);   // in chainage order

    ed->cmdEdit_Click();
    setChn(QStringLiteral("50 m"));
    dialogs().expectMessage(QStringLiteral("is not a Chainage"));
    ed->cmdSave_Click();
    EXPECT_TRUE(ed->EdtMode);
}

TEST_F(Save, ChainageTexts) {
    const struct {
        const char* typed;
        int digits;
        const char* stored;   // "" : refused
    } cases[] = {{"2-540", 2, "02-540"},   {" 02-540 ", 2, "02-540"}, {"2-540x", 2, "02-540X"},
                 {"2-540.5", 3, "002-540.5"}, {"0-1500", 2, "01-500"}, {"02-540XX", 2, "02-540XX"},
                 {"2540", 2, ""},          {"02-5a0", 2, ""},         {"-540", 2, ""},
                 {"", 2, ""}};
    for (const auto& c : cases) {
        const auto n = core::normalChainage(QString::fromLatin1(c.typed), c.digits);
        EXPECT_EQ(n.value_or(QString()), QString::fromLatin1(c.stored)) << c.typed;
    }
}

// ---- chainages the user types ------------------------------------------------------------------

TEST_F(Save, ChainagesTooLargeForATextAreRefusedAsNoChainage) {
    // Kilometres beyond what a chainage text holds, and a number beyond a Double.
    const QString huge = QStringLiteral("1") + QString(400, u'0') + QStringLiteral("-000");
    edit(QStringLiteral("00-040"));
    for (const QString& typed : {QStringLiteral("9999999999-000"), huge}) {
        setChn(typed);
        dialogs().expectMessage(QStringLiteral("is not a Chainage"));
        ed->cmdSave_Click();
        EXPECT_TRUE(ed->EdtMode);
    }
    // Insert and Rename tell the same.
    ed->cmdCancel_Click();
    dialogs().expectInput(QStringLiteral("Enter New Chainage to Create..."), huge);
    dialogs().expectMessage(QStringLiteral("is not a Chainage"));
    ed->cmdBtChn_Click();
    select(QStringLiteral("00-060"));
    dialogs().expectInput(QStringLiteral("Enter new name for 00-060"), QStringLiteral("9999999999-000"));
    dialogs().expectMessage(QStringLiteral("is not a Chainage"));
    ed->cmdRen_Click();
    EXPECT_EQ(ed->list.count(), 6);
}

// A project stored with three kilometre digits while the digit box reads "2"
// (as it did whenever the program started).
class ThreeDigitSave : public Save {
protected:
    int kmDigits() const override { return 3; }
    void SetUp() override {
        Save::SetUp();
        state.kmDigit = QStringLiteral("2");
    }
};

TEST_F(ThreeDigitSave, ALoadedChainageIsSavedUnderItsStoredText) {
    edit(QStringLiteral("000-040"));
    ed->grid.setText(2, design::gc::Grl, QStringLiteral("99.5"));
    saveOver(ui::Answer::Yes);
    EXPECT_TRUE(dialogs().lastMessage().startsWith(QStringLiteral("000-040 ")));
    EXPECT_FALSE(hasSection(QStringLiteral("00-040")));
    EXPECT_TRUE(readingsOf(QStringLiteral("000-040")).contains(QStringLiteral("L 0.75 99.5")));
    EXPECT_EQ(ed->list.count(), 6);
    EXPECT_FALSE(ed->EdtMode);
}

TEST_F(ThreeDigitSave, ATypedChainageIsTheStoredOneInAnyKilometreDigits) {
    edit(QStringLiteral("000-020"));
    for (const char* typed : {"0-40", "00-040", " 0000-040 "}) {
        setChn(QString::fromLatin1(typed));
        saveOver(ui::Answer::Cancel);
        EXPECT_TRUE(dialogs().lastMessage().startsWith(QStringLiteral("000-040 "))) << typed;
        EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("000-040"));
    }
    ed->cmdCancel_Click();
    // Rename and the interpolated chainage find it too.
    select(QStringLiteral("000-060"));
    dialogs().expectInput(QStringLiteral("Enter new name for 000-060"), QStringLiteral("0-40"));
    dialogs().expectMessage(QStringLiteral("Given Chainage in Allready Exists!!!"));
    ed->cmdRen_Click();
    dialogs().expectInput(QStringLiteral("Enter New Chainage to Create..."), QStringLiteral("00-080"));
    dialogs().expectMessage(QStringLiteral("Given Chainage is Allready Exists..."));
    ed->cmdBtChn_Click();
    EXPECT_EQ(ed->list.items(), (QStringList{"000-000", "000-020", "000-040", "000-060", "000-080", "000-100"}));
}

TEST_F(ThreeDigitSave, TheProjectsDigitsComeFromItsChainagesAndElseFromItsSetting) {
    state.values.kmDigits = QStringLiteral("2");
    ed->Form_Load();
    EXPECT_EQ(state.kmDigit, QStringLiteral("3"));
    EXPECT_EQ(state.values.kmDigits, QStringLiteral("3"));   // kept with the project's settings
    edit(QStringLiteral("000-040"));
    setChn(QStringLiteral("0-50"));
    ed->cmdSave_Click();
    EXPECT_TRUE(hasSection(QStringLiteral("000-050")));

    exec(QStringLiteral("DELETE FROM LSect"));
    ed->fillList();
    state.values.kmDigits = QStringLiteral("4");
    ed->Form_Load();
    EXPECT_EQ(state.kmDigit, QStringLiteral("4"));
}

TEST_F(Save, BoxSettingsOutsideTheirRangeAreRefused) {
    edit(QStringLiteral("00-040"));
    design::TemplatePanel& t = ed->tpl;
    t.setChkExCamWt(true);
    t.setChkMid(true);
    t.setText(t.txtBoxLen[0], QStringLiteral("1000"), "txtBoxLen", 0);
    dialogs().expectMessage(core::boxRangeMessage());
    ed->cmdSave_Click();
    t.setText(t.txtBoxLen[0], QStringLiteral("1.5"), "txtBoxLen", 0);
    t.setText(t.txtMidA[1], QStringLiteral("-0.2"), "txtMidA", 1);
    dialogs().expectMessage(core::boxRangeMessage());
    ed->cmdSave_Click();
    EXPECT_TRUE(ed->EdtMode);
    EXPECT_EQ(lsect(QStringLiteral("00-040"), fld::LSect::Rem).toString(), QString());
}

TEST_F(Save, BoxTextsReadBack) {
    using core::readBoxText;
    const auto now = readBoxText(QStringLiteral("D,000.300,000.250,001.500,999.999"));
    ASSERT_TRUE(now);
    EXPECT_DOUBLE_EQ(now->depth[1], 0.25);
    EXPECT_DOUBLE_EQ(now->length[1], 999.999);
    EXPECT_TRUE(now->hasLengths);
    const auto older = readBoxText(QStringLiteral("D,000.300,000.300"));   // 17 characters
    ASSERT_TRUE(older);
    EXPECT_DOUBLE_EQ(older->depth[0], 0.3);
    EXPECT_FALSE(older->hasLengths);
    EXPECT_FALSE(readBoxText(QString()));
    core::BoxSettings b;
    b.depth[0] = b.depth[1] = 0.3;
    b.length[0] = b.length[1] = 1.5;
    EXPECT_EQ(core::boxText(b).value_or(QString()), QStringLiteral("D,000.300,000.300,001.500,001.500"));
    b.length[0] = 999.9996;   // would be written as 1000.000
    EXPECT_FALSE(core::boxText(b));
}

TEST_F(Save, OlderBoxTextLoadsWithoutLengths) {
    exec(QStringLiteral("UPDATE LSect SET Rem = 'D,000.300,000.300', Rem1 = 'T' WHERE chn = '00-040'"));
    load(QStringLiteral("00-040"));
    EXPECT_TRUE(ed->tpl.chkMid);
    EXPECT_EQ(ed->tpl.txtMidA[0], QStringLiteral("0.3"));
    EXPECT_EQ(ed->tpl.txtBoxLen[0], QStringLiteral("0"));
    EXPECT_TRUE(ed->tpl.chkBCS);
}

TEST_F(Save, RowsWithoutASideAreNeverStoredUnderAnother) {
    edit(QStringLiteral("00-040"));
    const int shown = ed->grid.rows() - 1;
    // Empty rows (as "+ Row" on the centre leaves one, or Enter on the last
    // row) are passed over, with or without a side.
    ed->grid.setRows(ed->grid.rows() + 2);
    ed->grid.setText(ed->grid.rows() - 1, design::gc::Side, QStringLiteral("Right"));
    saveOver(ui::Answer::Yes);
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-040")), shown);
    ed->cmdEdit_Click();
    const int r = ed->grid.rows();
    ed->grid.setRows(r + 1);
    ed->grid.setText(r, design::gc::Offset, QStringLiteral("9"));
    ed->grid.setText(r, design::gc::Grl, QStringLiteral("100"));
    dialogs().expectMessage(QStringLiteral("has no Side"));
    ed->cmdSave_Click();
    EXPECT_TRUE(ed->EdtMode);
    db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
        QStringLiteral("SELECT COUNT(*) AS n FROM CSect WHERE Side NOT IN ('C', 'L', 'R')"));
    EXPECT_EQ(rs.Value(u"n").toInt(), 0);
}

TEST_F(Save, ManyReadingsLoadAndSaveWhole) {
    // More readings than the old reading table held.
    for (int i = 1; i <= 320; ++i)
        exec(QStringLiteral("INSERT INTO CSect (chn, Side, oft, Grl) VALUES ('00-060', 'R', ?, 100)"), {10.0 + i});
    const long long stored = count(QStringLiteral("CSect"), QStringLiteral("00-060"));
    edit(QStringLiteral("00-060"));
    EXPECT_EQ(ed->grid.rows() - 1, stored);
    saveOver(ui::Answer::Yes);
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-060")), stored);
}

TEST_F(Save, CalMarksTheSectionNotChecked) {
    edit(QStringLiteral("00-040"));
    ed->cmdCal_Click();
    saveOver(ui::Answer::Yes);
    EXPECT_FALSE(lsect(QStringLiteral("00-040"), fld::LSect::chk).toBool());
}

TEST_F(Save, LayerRowFollowsThePanel) {
    edit(QStringLiteral("00-040"));
    design::LayerPanel& l = ed->layers;
    l.setLayerChecked(7, true);
    l.rows[7].txtLay = QStringLiteral("GSB");
    l.setLyrH(7, QStringLiteral("0.2"));
    l.setLyrWL(7, QStringLiteral("4"));
    l.rows[7].txtLColor = QStringLiteral("257");
    l.setLayerChecked(0, false);
    l.setLyrH(0, QString());
    saveOver(ui::Answer::Yes);
    db::Recordset rs = MdlRoad::DbRoad.OpenQuery(
        QStringLiteral("SELECT L0, L0h, L7, L7n, L7h, L7wl, L7wr, L7a, L7Cr FROM NLay WHERE chn = '00-040'"));
    EXPECT_FALSE(rs.Value(u"L0").toBool());
    EXPECT_GT(rs.Value(u"L0h").toDouble(), 0);   // an unticked layer keeps its values
    EXPECT_TRUE(rs.Value(u"L7").toBool());
    EXPECT_EQ(rs.Value(u"L7n").toString(), QStringLiteral("GSB"));
    EXPECT_DOUBLE_EQ(rs.Value(u"L7wr").toDouble(), 4);
    EXPECT_NEAR(rs.Value(u"L7a").toDouble(), 1.6, 1e-9);
    EXPECT_FALSE(rs.Value(u"L7Cr").isValid());   // 257 is not a colour
}

TEST_F(Save, LoadStartsFromTheDefaults) {
    // A section with every optional value, then one whose row is silent.
    exec(QStringLiteral("UPDATE LSect SET SElev = 'L', RemRem = 'Bridge' WHERE chn = '00-020'"));
    exec(QStringLiteral("UPDATE LSect SET SElev = NULL, RNum1 = 0 WHERE chn = '00-040'"));
    exec(QStringLiteral("DELETE FROM NLay WHERE chn = '00-040'"));
    load(QStringLiteral("00-020"));
    EXPECT_EQ(ed->tpl.superElevation, design::SuperElevation::Left);
    EXPECT_EQ(ed->lblTip, QStringLiteral("Bridge"));
    ed->tpl.setText(ed->tpl.txtDGNp[2], QStringLiteral("3"), "txtDGNp", 2);
    ed->layers.rows[1].txtLay = QStringLiteral("Old name");
    EXPECT_TRUE(ed->layerRow);
    load(QStringLiteral("00-040"));
    EXPECT_EQ(ed->tpl.superElevation, design::SuperElevation::None);
    EXPECT_EQ(ed->tpl.txtDGNp[2], QStringLiteral("0"));
    EXPECT_EQ(ed->layers.rows[1].txtLay, QStringLiteral("B.B.M."));
    EXPECT_FALSE(ed->layers.rows[1].chkLayer);
    EXPECT_FALSE(ed->layerRow);
    EXPECT_TRUE(ed->lblTip.isEmpty());
}

TEST_F(Save, LoadAsksBeforeDroppingChanges) {
    load(QStringLiteral("00-020"));
    ed->env.unSaved = true;
    dialogs().expectMessage(QStringLiteral("Are You sure to See another Chainage???"), ui::Answer::No);
    load(QStringLiteral("00-040"));
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-020"));
    dialogs().expectMessage(QStringLiteral("Are You sure to See another Chainage???"), ui::Answer::Yes);
    load(QStringLiteral("00-040"));
    EXPECT_EQ(ed->tpl.txtChn, QStringLiteral("00-040"));
    EXPECT_FALSE(ed->UnSaved());
}

TEST_F(Save, LoadOfAVanishedChainage) {
    exec(QStringLiteral("DELETE FROM LSect WHERE chn = '00-060'"));
    dialogs().expectMessage(QStringLiteral("Not Found"));
    load(QStringLiteral("00-060"));
    EXPECT_EQ(ed->list.indexOf(QStringLiteral("00-060")), -1);
}

TEST_F(Save, LoadMakesAMissingCentreReadingAndTheLevelRange) {
    exec(QStringLiteral("DELETE FROM CSect WHERE chn = '00-060'"));
    exec(QStringLiteral("UPDATE LSect SET Grl = 100.5, FRL = 102.25 WHERE chn = '00-060'"));
    load(QStringLiteral("00-060"));
    ASSERT_EQ(ed->grid.rows(), 2);
    EXPECT_EQ(ed->grid.text(1, design::gc::Side), QStringLiteral("Centr"));
    EXPECT_EQ(ed->grid.text(1, design::gc::Grl), QStringLiteral("100.50"));
    EXPECT_EQ(ed->grid.text(1, design::gc::Filing), QStringLiteral("1.75"));
    EXPECT_EQ(ed->MinRL, 99);
    EXPECT_EQ(ed->MaxRL, 102);
    EXPECT_EQ(count(QStringLiteral("CSect"), QStringLiteral("00-060")), 1);
}

// Another instance of the program on this host that raises the ground levels
// of 00-020 by 0.5 when told to open the project; it is there before this
// instance opens the project.
class SaveBesideAnotherInstance : public Save {
protected:
    void SetUp() override {
        other = std::make_unique<testsupport::OtherInstance>([] {
            MdlRoad::DbRoad.Execute(QStringLiteral("UPDATE CSect SET Grl = Grl + 0.5 WHERE chn = ?"),
                                    {QStringLiteral("00-020")});
        });
        Save::SetUp();
    }
    void TearDown() override {
        other->end();
        Save::TearDown();
        other.reset();
    }
    std::unique_ptr<testsupport::OtherInstance> other;
};

// With the project's lock deleted by hand while a section is edited here, a
// second instance opens the project and raises that section's ground levels.
// Saving the section here is refused with the cause named: the other's
// levels stay, and the section stays on screen in edit mode, unsaved.
TEST_F(SaveBesideAnotherInstance, IsRefusedOnceTheOtherChangedTheProject) {
    edit(QStringLiteral("00-020"));
    ed->grid.setText(2, design::gc::Grl, QStringLiteral("99.5"));
    ed->env.unSaved = true;
    // The levels as the other instance leaves them.
    QStringList theirs = readingsOf(QStringLiteral("00-020"));
    for (QString& r : theirs) {
        QStringList p = r.split(u' ');
        p[2] = vb::CStr(vb::Round(vb::Val(p[2]) + 0.5, 3));
        r = p.join(u' ');
    }
    QFile::remove(folder + MdlRoad::kProjectLockFile);
    ASSERT_TRUE(other->open(folder)) << other->failure().toStdString();
    dialogs().expectMessage(QStringLiteral("Chainage is allready exists!"), ui::Answer::Yes);
    dialogs().expectMessage(MdlRoad::ChangedElsewhereMessage(folder));
    testsupport::UserKeys(host.get()).press(ed->cmdSave, Qt::Key_Space);
    EXPECT_TRUE(dialogs().lastMessage().startsWith(QStringLiteral("OrvaneMain-SaveMe-")));
    EXPECT_EQ(readingsOf(QStringLiteral("00-020")), theirs);
    EXPECT_TRUE(ed->EdtMode);
    EXPECT_TRUE(ed->UnSaved());
}

// Copies a folder's files as a move to another disk does before it deletes
// the originals (the database, its log and the lock with them).
void copyFiles(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System))
        ASSERT_TRUE(QFile::copy(from + name, to + name)) << name.toStdString();
}

// The project's folder leaves its place while a section is edited, after the
// check of its file has read it whole: moved to another disk (its files
// copied and the originals deleted, as a move across disks does), renamed,
// or deleted. Save, answered Yes, is refused naming what happened, and so is
// a second Save: the section stays on screen in edit mode, unsaved, and
// nothing is stored. Closed and opened at its new place, as the message
// says, the project opens (its lock, which names this instance, came along)
// with the levels it held, and the save is stored there.
TEST_F(Save, AProjectThatLeftItsPlaceWhileOpenIsNotSavedWithoutAWord) {
    ASSERT_TRUE(MdlRoad::WaitForCheck());
    const QString chn = QStringLiteral("00-020");
    enum class Kind { MovedToAnotherDisk, Renamed, Deleted };
    QString place = folder;
    for (const Kind kind : {Kind::MovedToAnotherDisk, Kind::Renamed, Kind::Deleted}) {
        SCOPED_TRACE(int(kind));
        const QString next = scratch(QString::number(int(kind))) + QStringLiteral("Project/");
        const QStringList before = readingsOf(chn);
        const QString level = QString::number(107 + int(kind)) + QStringLiteral(".452");
        edit(chn);
        ed->grid.setText(2, design::gc::Grl, level);
        ed->env.unSaved = true;
        switch (kind) {
        case Kind::MovedToAnotherDisk:
            copyFiles(place, next);
            ASSERT_TRUE(QDir(place).removeRecursively());
            break;
        case Kind::Renamed: ASSERT_TRUE(QDir().rename(place.chopped(1), next.chopped(1))); break;
        case Kind::Deleted: ASSERT_TRUE(QDir(place).removeRecursively()); break;
        }
        const QString told = kind == Kind::Renamed ? MdlRoad::MovedMessage(place) : MdlRoad::GoneMessage(place);
        for (int save = 0; save < 2; ++save) {
            dialogs().expectMessage(QStringLiteral("Chainage is allready exists!"), ui::Answer::Yes);
            dialogs().expectMessage(told);
            testsupport::UserKeys(host.get()).press(ed->cmdSave, Qt::Key_Space);
            EXPECT_TRUE(dialogs().lastMessage().startsWith(QStringLiteral("OrvaneMain-SaveMe-")));
            EXPECT_TRUE(ed->EdtMode);
            EXPECT_TRUE(ed->UnSaved());
        }
        EXPECT_EQ(ed->grid.text(2, design::gc::Grl), level);
        MdlRoad::ClsPrj();
        if (kind == Kind::Deleted) break;

        // Opened at its new place, in a main window of its own.
        place = state.folder = next;
        MdlRoad::OpnPrj(place);
        EXPECT_EQ(readingsOf(chn), before);
        ed.reset();
        host = std::make_unique<QWidget>();
        ed = std::make_unique<SectionEditor>(host.get(), state);
        ed->Form_Load();
        edit(chn);
        ed->grid.setText(2, design::gc::Grl, level);
        ed->env.unSaved = true;
        dialogs().expectMessage(QStringLiteral("Chainage is allready exists!"), ui::Answer::Yes);
        testsupport::UserKeys(host.get()).press(ed->cmdSave, Qt::Key_Space);
        EXPECT_FALSE(ed->EdtMode);
        EXPECT_TRUE(readingsOf(chn).contains(QStringLiteral("L 0.75 ") + level));
    }
}

// The same through a user-space mount (FUSE) of the project's disk, where
// the file held open is looked up again by its old name and, once the mount
// has let go of what it kept, cannot be looked at at all: a save after the
// project sat idle that long is stored; once the folder left its path beneath
// the mount (renamed, moved to another disk, deleted), Save is refused naming
// the folder, not with a cause of the engine's, twice, and nothing is stored.
// Which of the three it was cannot be told through the mount: the refusal
// holds for each.
TEST_F(Save, AProjectThroughAUserSpaceMountThatLeftItsPlaceIsNotSaved) {
    MdlRoad::ClsPrj();
    QTemporaryDir disk;
    testsupport::FuseMount mount(disk.path());
    if (!mount.mounted()) GTEST_SKIP() << mount.why().toStdString();
    const QString chn = QStringLiteral("00-020");
    const QString stored = QStringLiteral("104.125"), typed = QStringLiteral("105.375");
    enum class Kind { Renamed, MovedToAnotherDisk, Deleted };
    for (const Kind kind : {Kind::Renamed, Kind::MovedToAnotherDisk, Kind::Deleted}) {
        SCOPED_TRACE(int(kind));
        const QString name = QStringLiteral("P%1").arg(int(kind));
        const QString beneath = disk.filePath(name) + u'/', next = disk.filePath(name + u'x') + u'/';
        const QString through = mount.path() + u'/' + name + u'/';
        copyFiles(folder, beneath);
        state.folder = through;
        MdlRoad::OpnPrj(through);
        ASSERT_TRUE(MdlRoad::WaitForCheck());
        ed.reset();
        host = std::make_unique<QWidget>();
        ed = std::make_unique<SectionEditor>(host.get(), state);
        ed->Form_Load();

        testsupport::FuseMount::pastItsCache();
        edit(chn);
        ed->grid.setText(2, design::gc::Grl, stored);
        ed->env.unSaved = true;
        dialogs().expectMessage(QStringLiteral("Chainage is allready exists!"), ui::Answer::Yes);
        testsupport::UserKeys(host.get()).press(ed->cmdSave, Qt::Key_Space);
        ASSERT_FALSE(ed->EdtMode);

        edit(chn);
        ed->grid.setText(2, design::gc::Grl, typed);
        ed->env.unSaved = true;
        switch (kind) {
        case Kind::Renamed: ASSERT_TRUE(QDir().rename(beneath.chopped(1), next.chopped(1))); break;
        case Kind::MovedToAnotherDisk:
            copyFiles(beneath, next);
            ASSERT_TRUE(QDir(beneath).removeRecursively());
            break;
        case Kind::Deleted: ASSERT_TRUE(QDir(beneath).removeRecursively()); break;
        }
        testsupport::FuseMount::pastItsCache();
        for (int save = 0; save < 2; ++save) {
            dialogs().expectMessage(QStringLiteral("Chainage is allready exists!"), ui::Answer::Yes);
            dialogs().expectMessage(MdlRoad::MovedOrGoneMessage(through));
            testsupport::UserKeys(host.get()).press(ed->cmdSave, Qt::Key_Space);
            EXPECT_TRUE(ed->EdtMode);
            EXPECT_TRUE(ed->UnSaved());
        }
        EXPECT_EQ(ed->grid.text(2, design::gc::Grl), typed);
        MdlRoad::ClsPrj();
        if (kind == Kind::Deleted) continue;
        MdlRoad::OpnPrj(next);
        const QStringList now = readingsOf(chn);
        EXPECT_TRUE(now.contains(QStringLiteral("L 0.75 ") + stored)) << now.join(u',').toStdString();
        EXPECT_FALSE(now.contains(QStringLiteral("L 0.75 ") + typed));
        MdlRoad::ClsPrj();
    }
}

} // namespace
} // namespace edittest
