#include "shell/Wiring.h"

#include "core/MdlRoad.h"
#include "levels/LevelsHooks.h"
#include "levels/frmIRCTables.h"
#include "levels/frmRls.h"
#include "lsection/frmLSect.h"
#include "platform/cadview/DrawingWindow.h"
#include "shell/frmHelp2.h"
#include "shell/frmMain.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

namespace {

// Enables a menu item (unless told it is not available) and runs `open` on
// its click while `owner` lives.
template <class F>
void offer(QAction* item, QObject* owner, F open, bool available = true) {
    item->setEnabled(available);
    QObject::connect(item, &QAction::triggered, owner, std::move(open));
}

template <class F>
void offer(QPushButton* button, QObject* owner, F open, bool available = true) {
    button->setEnabled(available);
    QObject::connect(button, &QPushButton::clicked, owner, std::move(open));
}

// The main window's own windows and commands.
void wireShell(frmMain& m) {
    offer(m.mnuInfo, &m, [&m] { m.mnuInfo_Click(); });
    offer(m.mnuMerge, &m, [&m] { m.mnuMerge_Click(); });
    offer(m.mnuBackup, &m, [&m] { m.mnuBackup_Click(); });
    offer(m.mnuPassword, &m, [&m] { m.mnuPassword_Click(); });
    offer(m.mnuClose, &m, [&m] { m.cmdClose_Click(); });
    offer(m.mnuExit, &m, [&m] { m.mnuExit_Click(); });
    offer(m.cmdClose, &m, [&m] { m.cmdClose_Click(); });
    offer(m.mnuSettings, &m, [&m] { m.mnuSettings_Click(); });
    offer(m.cmdOK, &m, [&m] { m.cmdOK_Click(); });
    offer(m.mnuDrawings, &m, [] { cad::DrawingWindow::showShared(); });
    offer(m.mnuContents, &m, [&m] { m.mnuContents_Click(); });
    offer(m.mnuDataHelp, &m, [&m] { frmHelp2::showPage(1, &m); });
    offer(m.mnuFrlHelp, &m, [&m] { frmHelp2::showPage(2, &m); });
    offer(m.mnuTips, &m, [&m] { m.mnuTips_Click(); });
    offer(m.mnuAbout, &m, [&m] { m.mnuAbout_Click(); });
}

// The section editor: the main window's signals and menu items it answers, and
// its hooks to other modules' windows.
void wireSectionEditor(frmMain& m, edit::SectionEditor& ed) {
    edit::SectionCommands& c = *ed.commands;
    QObject::connect(&m, &frmMain::loaded, &ed, [&ed] { ed.Form_Load(); });
    QObject::connect(&m, &frmMain::settingsShown, &ed, [&ed] { ed.mnuSettings_Click(); });

    // F1 in the reading grid: the data-entry help.
    c.bridge.openHelp = [&m](int page) { frmHelp2::showPage(int16_t(page), &m); };

    offer(m.mnuAutoCal, &c, [&c] { c.mnuAutoCal_Click(); });
    // AutoDraw only draws: it waits for the drawing of sections (set it above).
    offer(m.mnuAuto, &c, [&c] { c.mnuAuto_Click(); }, c.canDrawSections());
    offer(m.mnuChn, &c, [&c] { c.mnuChn_Click(); });
}

// levels and lsection: the L-section window (with the grade-line and drain
// windows it opens), the level list, the table of vertical-curve lengths, and
// the grade-line grid's help (F1).
void wireLevels(frmMain& m, edit::SectionEditor& ed) {
    levels::hooks().openHelp = [](int page, QWidget* parent) { frmHelp2::showPage(int16_t(page), parent); };
    offer(m.cmdLSect, &m, [&m, &ed] {
        lsection::openLSect(&m, MdlRoad::DbRoad, m, {[&ed] { return ed.txtChn->text(); }});
    });
    offer(m.mnuFB, &m, [&m] { levels::openLevelList(&m, MdlRoad::DbRoad, m); });
    offer(m.mnuIRCTables, &m, [&m] { levels::openMinCurveTable(&m); });
}

// Windows still to come take these places (each is disabled until offered):
//   statements   cmdstat click: earthwork statement; Ctrl+Enter (key 10) on
//                cmdstat: camber correction; c.showStatement: the statement at
//                the end of a batch run that saved
//   levelbook    levels::hooks().openFieldBookReview ("Orginal FB" of the
//                level list: the field-book review window frmFB)
//   levelbook    mnuGRL (the one selected chainage of m.selectedChainages(),
//                else "--"); c.bridge.openLevelBook (F11 in the reading grid)
//   plan         mnuPlan, mnuHCurve, mnuDesign
//   layers       mnuLay; ed.openLayerWindow (the Layer button)
//   survey       mnuAStation
//   alterations  mnuQry (then ed.DoubleClick() reloads the chainage), mnuChange
//   draw         c.bridge.openPreview; c.setDrawSection (before AutoDraw above)

} // namespace

void wireMainWindow(frmMain& m) {
    wireShell(m);
    wireSectionEditor(m, *m.editor);
    wireLevels(m, *m.editor);
}

} // namespace shell
