// The main window's section editor, keys pressed as a user presses them: the
// reading grid's function keys and its question outside edit mode, Esc as
// Cancel (or as the grid's undo while it can put a value back), and Enter on
// the editor's buttons, which presses none of them.
#include "EditorFixture.h"

#include "platform/widgets/GridView.h"
#include "xsection/edit/SectionCommands.h"

#include "tests/support/UserKeys.h"

#include <QLineEdit>
#include <QPushButton>

namespace edittest {
namespace {

using testsupport::UserKeys;
namespace gc = design::gc;

class EditorKeys : public EditorFixture {};

TEST_F(EditorKeys, TheReadingGridAndTheEditBar) {
    int helpPage = 0, previews = 0;
    QString book;
    ed->commands->bridge.openHelp = [&](int page) { helpPage = page; };
    ed->commands->bridge.openLevelBook = [&](const QString& chn) { book = chn; };
    ed->commands->bridge.openPreview = [&] { ++previews; };
    load("00-020");
    UserKeys keys(host.get());
    ui::GridModel& g = ed->grid;

    // Function keys in view mode: F1 the data-entry help, F11 the level book here, F12 the font.
    keys.press(ed->MSFG, Qt::Key_F1);
    EXPECT_EQ(helpPage, 1);
    keys.press(ed->MSFG, Qt::Key_F11);
    EXPECT_EQ(book, "00-020");
    const float font = g.fontSize();
    keys.press(ed->MSFG, Qt::Key_F12);
    EXPECT_NE(g.fontSize(), font);
    keys.type(ed->MSFG, "p");   // the preview
    EXPECT_EQ(previews, 1);
    // A digit outside edit mode asks first; No changes nothing.
    dialogs().expectMessage("This is not in edit mode, Do you want to edit this???", ui::Answer::No);
    keys.type(ed->MSFG, "5");
    EXPECT_FALSE(ed->EdtMode);

    // Enter on a button presses nothing: no edit mode, nothing saved.
    for (QPushButton* b : {ed->cmdEdit, ed->cmdNew}) {
        SCOPED_TRACE(b->objectName().toStdString());
        keys.press(b, Qt::Key_Return);
        EXPECT_FALSE(ed->EdtMode);
    }
    keys.press(ed->cmdEdit, Qt::Key_Space);
    ASSERT_TRUE(ed->EdtMode);
    keys.press(ed->cmdSave, Qt::Key_Return);
    EXPECT_TRUE(ed->EdtMode);

    // Delete, then Esc puts the value back; Esc again is Cancel.
    g.setCurrent(1, gc::Grl);
    const QString level = g.text(1, gc::Grl);
    keys.press(ed->MSFG, Qt::Key_Delete);
    EXPECT_EQ(g.text(1, gc::Grl), "");
    keys.press(ed->MSFG, Qt::Key_Escape);
    EXPECT_EQ(g.text(1, gc::Grl), level);
    EXPECT_TRUE(ed->EdtMode);
    keys.press(ed->MSFG, Qt::Key_Escape);
    EXPECT_FALSE(ed->EdtMode);
    // Esc from a box of the template panel is Cancel too.
    keys.press(ed->cmdEdit, Qt::Key_Space);
    keys.press(ed->txtDtm, Qt::Key_Escape);
    EXPECT_FALSE(ed->EdtMode);
}

} // namespace
} // namespace edittest
