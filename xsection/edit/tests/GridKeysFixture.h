/*
 * A fake editor host sits around a reading grid so tests can drive the grid's key handlers and
 * check what those handlers ask the editor to do. FakeEditor implements both host interfaces. Its
 * settings are public fields that a test sets directly, and each host action appends a short word
 * to calls. GridKeysFixture gives GridKeyCommands and GridFunctionKeys the same grid, host and
 * GridKeyState. A test fills readings with rows(), places the cursor with at(), sends characters
 * through press() or type() and key-down codes through down(), then checks cell(), column() and
 * host.calls.
 */
#pragma once
// A reading grid with a fake editor around it, for the grid's key commands,
// the centre-line shift, the meet-point inputs and the area correction.
#include "platform/ui/GridModel.h"
#include "platform/vb/Vb.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ScriptedDialogsFixture.h"
#include "xsection/design/AreaLabels.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/design/TemplatePanel.h"
#include "xsection/edit/AreaCorrection.h"
#include "xsection/edit/GridFunctionKeys.h"
#include "xsection/edit/GridKeyCommands.h"
#include "xsection/edit/GridKeyHost.h"

#include <QStringList>
#include <functional>
#include <initializer_list>

namespace edittest {

namespace gc = design::gc;

// One reading row: side, offset, G.R.L., F.R.L., filling, cutting.
struct Row {
    const char* side;
    const char* offset;
    const char* grl = "";
    const char* frl = "";
    const char* fil = "";
    const char* cut = "";
};

class FakeEditor : public edit::GridKeyHost, public edit::AreaCorrectionHost {
public:
    bool editing = true;
    bool corrected = false;
    QChar side = u'L';
    // Returned by edtOld().
    bool opened = false;        // EdtOld
    float step = 0.005f;
    bool locked = false;
    bool align = false;
    bool fixed = false;
    QString incr;
    QString chainage = QStringLiteral("00-100");
    int count = 3;
    int current = 0;
    bool saveRefused = false;
    // Host actions in the order they happened, for example "edit", "check", "save", so a test can
    // compare the whole sequence at once.
    QStringList calls;
    std::function<void()> onCheck;   // what the check does to the grid and labels

    bool inEdit() const override { return editing; }
    void setCorrected() override { corrected = true; }
    QChar curSide() const override { return side; }
    void setCurSide(QChar s) override { side = s; }
    bool edtOld() const override { return opened; }
    float rndStep() const override { return step; }
    bool isLocked() const override { return locked; }
    bool alignBySide() const override { return align; }
    bool fixedIncrement() const override { return fixed; }
    QString offsetIncrement() const override { return incr; }
    // When locked is set, this records "edit" and shows the lock message through ui::MsgBox, but
    // editing keeps its old value. Only an unlocked call turns editing on.
    void edit() override {
        calls << QStringLiteral("edit");
        if (locked) {
            ui::MsgBox(QStringLiteral("This Chainage is Locked.. Please unloak to EDIT.."));
            return;
        }
        editing = true;
    }
    void check() override { calls << QStringLiteral("check"); }
    void checkSection() override {
        calls << QStringLiteral("checkSection");
        if (onCheck) onCheck();
    }
    // With saveRefused set, the editor stays in editing after a save, so a test can follow a key
    // path whose save did not go through.
    void save() override {
        calls << QStringLiteral("save");
        if (!saveRefused) editing = false;
    }
    void newSection() override {
        calls << QStringLiteral("new");
        editing = true;
    }
    void addRow() override { calls << QStringLiteral("addRow"); }
    void deleteRow() override { calls << QStringLiteral("deleteRow"); }
    void cal() override { calls << QStringLiteral("cal"); }
    void clear() override { calls << QStringLiteral("clear"); }
    void calcAreas() override { calls << QStringLiteral("calcAreas"); }
    void draw() override { calls << QStringLiteral("draw"); }
    void preview() override { calls << QStringLiteral("preview"); }
    int listCount() const override { return count; }
    int listCurrent() const override { return current; }
    void setListCurrent(int i) override { current = i; }
    // The word holds the list index at the moment of opening, which shows which entry a key moved
    // the selection to before it opened.
    void openCurrent() override { calls << QStringLiteral("open ") + QString::number(current); }
    void showHelp(int page) override { calls << QStringLiteral("help ") + QString::number(page); }
    void showLevelBook(const QString& c) override { calls << QStringLiteral("levelbook ") + c; }
    QString chainageText() const override { return chainage; }
    // This records "down" and sends no real key, so a test sees the request without any further
    // key handling.
    void queueDownKey() override { calls << QStringLiteral("down"); }
};

class GridKeysFixture : public testsupport::ScriptedDialogsFixture {
protected:
    // Two rows and every column from gc::Count. SetUp and rows() then rebuild the grid through
    // initReadingGrid.
    ui::GridModel grid{2, gc::Count};
    design::TemplatePanel tpl;
    design::AreaLabels labels;
    FakeEditor host;
    // One state shared by keys and fkeys, so a change made by one handler is seen by the other.
    edit::GridKeyState state;
    // Members are built in declaration order, so grid, tpl, host and state must stay declared
    // above keys and fkeys, which are built from them.
    edit::GridKeyCommands keys{grid, tpl, host, state};
    edit::GridFunctionKeys fkeys{grid, host, state};

    void SetUp() override {
        ScriptedDialogsFixture::SetUp();
        // This runs after the base SetUp so every test starts from the grid layout that
        // initReadingGrid gives.
        design::initReadingGrid(grid);
    }

    // Centre row first, then the readings.
    void rows(std::initializer_list<Row> rs) {
        // The grid is reset first so rows left by an earlier call do not survive. Three Rows, for
        // example, give a grid of four rows, with the readings in rows 1 to 3.
        design::initReadingGrid(grid);
        grid.setRows(int(rs.size()) + 1);
        int r = 1;
        for (const Row& x : rs) {
            // Row fields left out default to "", so those cells end up as empty text.
            grid.setText(r, gc::Side, QString::fromLatin1(x.side));
            grid.setText(r, gc::Offset, QString::fromLatin1(x.offset));
            grid.setText(r, gc::Grl, QString::fromLatin1(x.grl));
            grid.setText(r, gc::Frl, QString::fromLatin1(x.frl));
            grid.setText(r, gc::Filing, QString::fromLatin1(x.fil));
            grid.setText(r, gc::Cuting, QString::fromLatin1(x.cut));
            ++r;
        }
    }
    void at(int r, int c) { grid.setCurrent(r, c); }
    QString cell(int r, int c) const { return grid.text(r, c); }
    void press(int key) { keys.keyPress(key); }
    void type(const QString& text) {
        // Each character's UTF-16 code goes through keyPress on its own, as if typed one at a
        // time.
        for (QChar ch : text) keys.keyPress(ch.unicode());
    }
    // The second argument to keyDown is always 0 here.
    void down(int code) { fkeys.keyDown(code, 0); }
    // Column texts of rows 1 to the last.
    QStringList column(int c) const {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r) out << grid.text(r, c);
        return out;
    }
};

} // namespace edittest
