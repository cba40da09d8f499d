// The preview window over a section in the editor: opening, paging, zoom,
// Save, Close and Prv.ini, a drag through the window, printing, and a picture
// of the window.
#include "DrawFixture.h"
#include "platform/files/TextFile.h"
#include "platform/print/Printer.h"
#include "xsection/draw/PreviewControls.h"
#include "xsection/draw/frmPrview.h"

#include "tests/support/UserKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace drawtest {
namespace {

// Test fixture that is both the section in the editor and the host the preview window calls back
// into, so each test can steer what the host reports and see what the window asked it to do.
class PreviewWindow : public SectionInEditor, public draw::PreviewHost {
protected:
    // Each host callback that acts on the section appends one word here ("load n", "check", "cal",
    // "save"). Tests compare the whole list, so both order and count matter.
    QStringList calls;
    bool editing = false, isLocked = false;
    // The list position and size the window sees. With 3 rows the positions run 0 to 2, so index 2
    // is the last section and 0 the first; paging tests set index directly to reach either end.
    int index = 1, count = 3;
    QString scale = "100";

    void SetUp() override {
        SectionInEditor::SetUp();
        tpl.txtDtm = "99.5";
        tpl.txtLW = tpl.txtRW = "5";
        centre("100.5", "100.5");
        left("2", "101");
        right("2", "100.8");
        // Without Prv.ini the background box opens ticked, so removing it here gives every test
        // that starting state.
        QFile::remove(files::programFile("Prv.ini"));
    }
    // The window shown at a fixed size: a 1200 × 908 sheet.
    std::unique_ptr<draw::frmPrview> open() {
        auto w = std::make_unique<draw::frmPrview>(*this);
        w->setWindowState(Qt::WindowNoState);
        w->show();
        // Grows the window by the gap between the picture box and 1200 × 908, so the sheet comes
        // out at exactly that size; later numbers such as X0 240 depend on it.
        w->resize(w->width() - w->pic2->width() + 1200, w->height() - w->pic2->height() + 908);
        // Lets the show and resize take effect before a test reads the sheet.
        QApplication::processEvents();
        return w;
    }

    // ---- PreviewHost -------------------------------------------------------------------------
    ui::GridModel& grid() override { return SectionInEditor::grid; }
    // Built anew on each call from tpl and scale, so a change a test makes there shows on the
    // window's next build.
    draw::SheetInput sheetInput() override {
        draw::SheetInput in;
        in.cboScale = scale;
        in.txtLW = tpl.txtLW;
        in.txtRW = tpl.txtRW;
        in.txtDtm = tpl.txtDtm;
        in.txtChn = tpl.txtChn;
        in.dddd = {"Road A to B", "Sub-division", "Division"};
        in.labels = labels;
        return in;
    }
    // Keeps the text the window writes back, so the next sheetInput carries it.
    void setScaleText(const QString& text) override { scale = text; }
    QString roundStep() const override { return "0.005"; }
    bool dashedGround() const override { return false; }
    bool dashedFormation() const override { return true; }
    bool inEditMode() const override { return editing; }
    bool locked() const override { return isLocked; }
    int listIndex() const override { return index; }
    int listCount() const override { return count; }
    void setListIndex(int i) override { index = i; }
    void loadCurrent() override { calls << "load " + QString::number(index); }
    void check() override { calls << "check"; }
    // Also recalculates the areas, so the labels fed into the next sheet are current.
    void calcAreas() override {
        calls << "cal";
        d.CalCal();
    }
    void save() override { calls << "save"; }
};

TEST_F(PreviewWindow, OpensWithTheSheetAndTheBackgroundSetting) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Preview");
    EXPECT_EQ(w->sheet().size, QSize(1200, 908));
    EXPECT_EQ(w->sheet().X0, 240);
    EXPECT_TRUE(w->chkBKG->isChecked());   // no Prv.ini yet
    EXPECT_EQ(w->sheet().ground.size(), 2u);

    // Prv.ini: "Tovrik" unticks; another case, a blank or another word tick.
    const std::pair<const char*, bool> cases[] = {{"Tovrik", false}, {"tovrik", true}, {" Tovrik", true},
                                                  {"Pelmun", true}};
    // Each case is written as the only line of Prv.ini; only the exact word unticks, and case or a
    // leading blank is enough to tick.
    for (const auto& [line, on] : cases) {
        files::writeLines(files::programFile("Prv.ini"), {line});
        EXPECT_EQ(draw::readBackgroundGraph(), on) << line;
    }
}

TEST_F(PreviewWindow, CloseWritesTheSettingAndTheRightButtonDoesNot) {
    auto w = open();
    w->chkBKG->setChecked(false);
    EXPECT_FALSE(w->chkUPto->isVisible());
    w->cmdClose_Click();
    // Close with the box unticked writes that word as the file's single line.
    EXPECT_EQ(files::readLines(files::programFile("Prv.ini")), QStringList{"Tovrik"});
    w = open();
    EXPECT_FALSE(w->chkBKG->isChecked());
    w->chkBKG->setChecked(true);
    // A right-button release closes the window without writing: the file still holds the old word
    // though the box is now ticked.
    w->pic_MouseUp(draw::button::Right, {100, 100});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(files::readLines(files::programFile("Prv.ini")), QStringList{"Tovrik"});
    // "p" on the background box closes as Close does; another letter does not.
    w = open();
    w->chkBKG->setChecked(true);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(w->chkBKG, &other);
    EXPECT_TRUE(w->isVisible());
    QKeyEvent p(QEvent::KeyPress, Qt::Key_P, Qt::ShiftModifier, "P");
    // "P" with Shift also closes, and this time the ticked box is written.
    QApplication::sendEvent(w->chkBKG, &p);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(files::readLines(files::programFile("Prv.ini")), QStringList{"Pelmun"});
}

TEST_F(PreviewWindow, PagingThroughTheChainages) {
    auto w = open();
    w->NChn(true);   // PgUp: the next chainage
    EXPECT_EQ(index, 2);
    EXPECT_EQ(calls, QStringList{"load 2"});
    dialogs().expectMessage("This Last Section");
    // At index 2 of 3 there is no later section, so the message shows and the index stays.
    w->pic_KeyDown(33);
    EXPECT_EQ(index, 2);
    index = 0;
    dialogs().expectMessage("This 1st Section");
    w->pic_KeyDown(34);
    editing = true;
    // In edit mode paging is refused with a message and nothing is loaded.
    dialogs().expectMessage("You are in edit mode, 1st Save this Section...");
    w->pic_KeyDown(33);
    EXPECT_EQ(index, 0);
}

TEST_F(PreviewWindow, ZoomIsBoundedAndOriginFitsTheWindow) {
    auto w = open();
    w->cmdP_Click();
    // One step in scales the sheet from 1200 × 908 to 1320 × 999, one tenth larger.
    EXPECT_EQ(w->sheet().size, QSize(1320, 999));
    EXPECT_NEAR(w->zoom().PrnFont, 7.7, 1e-5);
    for (int i = 0; i < 60; ++i) w->cmdP_Click();
    EXPECT_EQ(w->zoom().steps, draw::PreviewZoom::MaxSteps);
    // After 60 steps the zoom stops at its limit, and the origin stays below 32767, the largest
    // signed 16-bit value.
    EXPECT_LT(w->sheet().Y0, 32767);
    w->pic_MouseDown(draw::button::Middle, {100, 100});
    w->pic_MouseMove(draw::button::Middle, {60, 70});
    // A middle drag from (100, 100) to (60, 70) pans by the difference, (-40, -30).
    EXPECT_EQ(w->panOffset(), QPoint(-40, -30));
    // One step out from here sets size, pan and PrnFont back to the opening values.
    w->cmdO_Click();
    EXPECT_EQ(w->sheet().size, QSize(1200, 908));
    EXPECT_EQ(w->panOffset(), QPoint());
    EXPECT_NEAR(w->zoom().PrnFont, 0.25, 1e-6);
    for (int i = 0; i < 60; ++i) w->cmdM_Click();
    EXPECT_EQ(w->zoom().steps, draw::PreviewZoom::MinSteps);
}

TEST_F(PreviewWindow, SaveChecksThenSavesButNotALockedSection) {
    auto w = open();
    isLocked = true;
    // A locked section shows the message and makes no host call at all.
    dialogs().expectMessage("This Chainage is Locked.. Please unloak to EDIT..");
    w->cmdSave_Click();
    EXPECT_TRUE(calls.isEmpty());
    isLocked = false;
    w->cmdSave_Click();
    // Unlocked, the Check runs before the save.
    EXPECT_EQ(calls, (QStringList{"check", "save"}));
}

TEST_F(PreviewWindow, ADragThroughTheWindowWritesTheGridAndRecalculates) {
    auto w = open();
    // At 40 pixels a metre: x = 720 - 2 × 40 = 640, y = 532 - (101 - 100) × 40 = 492.
    const QPointF v = w->sheet().ground[0].end[0].at;   // L2 at 101: (640, 492)
    ASSERT_EQ(v, QPointF(640, 492));
    w->pic_MouseMove(0, v);
    w->pic_MouseDown(draw::button::Left, v);
    // 40 pixels up in 2-pixel steps is 1 m at this scale, so 101 becomes 102.
    for (int dy = 2; dy <= 40; dy += 2) w->pic_MouseMove(draw::button::Left, v - QPointF(0, dy));
    w->pic_MouseUp(draw::button::Left, v - QPointF(0, 40));
    EXPECT_EQ(grid().text(2, gc::Grl), " 102");
    // "Check" is unticked, so the area calculation is the only host call.
    EXPECT_EQ(calls, QStringList{"cal"});
    EXPECT_TRUE(grid().isVisible());
    // The vertex is read again from the grid: 492 - 40 = 452.
    EXPECT_EQ(w->sheet().ground[0].end[0].at, QPointF(640, 452));   // drawn again from the grid
    // Ortho off and "Check" ticked: the offset goes too, then the Check runs.
    w->lblOrtho_Click();
    EXPECT_EQ(w->lblOrtho->text(), "Ortho OFF");
    w->chkchk->setChecked(true);
    const QPointF v2 = w->sheet().ground[0].end[0].at;
    w->pic_MouseMove(0, v2);
    w->pic_MouseDown(draw::button::Left, v2);
    for (int dx = 2; dx <= 40; dx += 2) w->pic_MouseMove(draw::button::Left, v2 - QPointF(dx, 0));
    // 40 pixels left is 1 m further out on the left, so L2 becomes 3.00.
    w->pic_MouseUp(draw::button::Left, v2 - QPointF(40, 0));
    EXPECT_EQ(grid().text(2, gc::Offset), "3.00");
    EXPECT_EQ(calls.last(), "check");
}

TEST_F(PreviewWindow, PrintsOnePdfPage) {
    QTemporaryDir dir;
    auto w = open();
    const QString pdf = QDir(dir.path()).filePath("preview.pdf");
    // Printing into a PDF file lets the test count the pages that come out.
    w->printer().setPdfFile(pdf);
    w->cmdPrint_Click();
    EXPECT_EQ(w->printer().pageCount(), 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A newline, carriage return or space after "/Page" keeps "/Pages" out of the count.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    EXPECT_EQ(w->printer().orientation(), print::Printer::Portrait);   // back after the page
}

// Keys as a user presses them: Page Up and Page Down step through the
// chainages, Enter presses no button, Esc leaves the printer panel, then pan
// mode, and closes the window when nothing is open; Alt+C is Close.
TEST_F(PreviewWindow, KeysStepLeavePanModeAndClose) {
    auto w = open();
    // Sends key presses to widgets as a user would type them.
    testsupport::UserKeys keys(w.get());
    keys.press(w->pic, Qt::Key_PageUp);
    EXPECT_EQ(index, 2);
    index = 1;
    keys.press(w->pic, Qt::Key_PageDown);
    EXPECT_EQ(index, 0);
    // Return on the picture, on Save and on the background box neither closes the window nor
    // saves.
    for (QWidget* control : std::initializer_list<QWidget*>{w->pic, w->cmdSave, w->chkBKG}) {
        keys.press(control, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_FALSE(calls.contains("save"));

    dialogs().expectPrinter(false);
    w->cmdShowPrint_Click();   // the printer panel (its button is hidden)
    ASSERT_TRUE(w->f1->isVisibleTo(w.get()));
    // The first Esc only hides the printer panel.
    keys.press(w->pic, Qt::Key_Escape);
    EXPECT_FALSE(w->f1->isVisibleTo(w.get()));
    keys.press(w->cmdP, Qt::Key_Space);
    w->cmdPa_Click();   // pan mode (its button is hidden)
    // With pan mode on, Esc leaves it and the cross cursor returns; the window stays open.
    keys.press(w->pic, Qt::Key_Escape);
    EXPECT_EQ(w->pic->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(w->isVisible());
    w->chkBKG->setChecked(false);
    // With nothing left open, Esc closes and writes the unticked setting as Close does.
    keys.press(w->pic, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(files::readLines(files::programFile("Prv.ini")), QStringList{"Tovrik"});   // as Close writes it

    w = open();
    testsupport::UserKeys again(w.get());
    // Alt+C closes as the Close button does.
    again.press(w->pic, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PreviewWindow, PaintsTheSheet) {
    auto w = open();
    // Renders the picture box into an image so single pixels can be read.
    const QImage img = w->pic2->grab().toImage();
    // The ground line (red) through L2 and the centre; the frame's corner.
    const draw::SheetModel& s = w->sheet();
    // The middle of the first ground segment lies on the red ground line.
    const QPointF mid = (s.ground[0].end[0].at + s.ground[0].end[1].at) / 2;
    EXPECT_EQ(img.pixelColor(mid.toPoint()), QColor(Qt::red));
    // The pixel at the origin (X0, Y0) is black.
    EXPECT_EQ(img.pixelColor(s.X0, s.Y0), QColor(Qt::black));
    // A picture of the window for a person to look at, when asked for.
    if (const QByteArray out = qgetenv("ORVANE_PREVIEW_PNG"); !out.isEmpty())
        w->grab().save(QString::fromLocal8Bit(out));
}

} // namespace
} // namespace drawtest
