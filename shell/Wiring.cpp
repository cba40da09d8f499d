#include "shell/Wiring.h"

#include "alterations/AlterationWindows.h"
#include "core/MdlRoad.h"
#include "layers/LayerWindows.h"
#include "levelbook/LevelBookWindows.h"
#include "levels/LevelWindows.h"
#include "lsection/LSectionWindows.h"
#include "plan/PlanWindows.h"
#include "platform/cadview/DrawingWindow.h"
#include "platform/ui/KeyCodes.h"
#include "platform/widgets/WidgetEvents.h"
#include "shell/Help.h"
#include "shell/frmMain.h"
#include "statements/StatementWindows.h"
#include "survey/SurveyWindows.h"
#include "views/ViewWindows.h"
#include "xsection/draw/EditorHooks.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionEditor.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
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
    offer(m.mnuDataHelp, &m, [&m] { showHelpPage(1, &m); });
    offer(m.mnuFrlHelp, &m, [&m] { showHelpPage(2, &m); });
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
    c.bridge.openHelp = [&m](int page) { showHelpPage(page, &m); };

    offer(m.mnuAutoCal, &c, [&c] { c.mnuAutoCal_Click(); });
    // AutoDraw only draws: it waits for the drawing of sections (wireDraw).
    offer(m.mnuAuto, &c, [&c] { c.mnuAuto_Click(); }, c.canDrawSections());
    offer(m.mnuChn, &c, [&c] { c.mnuChn_Click(); });
}

// alterations and views: "Record Alternations" and "Change/Add Records" (the
// selected chainage is loaded again after each closes), the widths report and
// the two stratum-wise forms; the section parameter table opens from
// "Record Alternations". After a chainage shift or reformat the editor
// refills the chainage list.
void wireAlterations(frmMain& m, edit::SectionEditor& ed) {
    alter::Hooks& h = alter::hooks();
    const QPointer<frmMain> main(&m);
    h.refillChainages = [main](bool selectLast) {
        if (!main) return;
        edit::SectionEditor& e = *main->editor;
        e.fillList();   // leaves the last entry current
        if (!selectLast) e.list.setCurrent(-1);
    };
    h.openRecords = [main](QWidget* parent) {
        if (main) views::openParameterTable(parent, MdlRoad::DbRoad, *main);
    };
    offer(m.mnuQry, &m, [&m, &ed] {
        if (alter::openQuery(&m, MdlRoad::DbRoad, m)) ed.DoubleClick();
    });
    // The section shown may have changed under the editor: it is loaded again.
    offer(m.mnuChange, &m, [&m, &ed] {
        if (alter::openChange(&m, MdlRoad::DbRoad, m)) ed.DoubleClick();
    });
    offer(m.mnuWidths, &m, [&m] { views::openWidths(&m, MdlRoad::DbRoad, m); });
    offer(m.mnuStrata, &m, [&m] { views::openStrata(&m, m); });
    offer(m.mnuStrata2, &m, [&m] { views::openStrata2(&m, m); });
}

// plan: the plan window (F4), the horizontal curves and the design tables.
// The plan window's road-details register ("&GIS") is layers' frmOthers: its
// hook stays unset (the button disabled) until that window is offered.
void wirePlan(frmMain& m) {
    plan::Hooks& h = plan::hooks();
    h.prepareRoadDetails = [](db::Database& d) { layers::upgradeOthr(d); };
    h.carriageway = [&m] {
        const design::TemplatePanel& t = m.editor->tpl;
        plan::CarriagewayTemplate c;
        c.chkMirror = t.chkMirror;
        c.txtCamWt[0] = t.txtCamWt[0];
        c.txtCamWt[1] = t.txtCamWt[1];
        c.txtCrgCam0 = t.txtCrgCam[0];
        return c;
    };
    offer(m.mnuPlan, &m, [&m] { plan::openPlan(&m, MdlRoad::DbRoad, m); });
    offer(m.mnuHCurve, &m, [&m] { plan::openHorCurve(&m, MdlRoad::DbRoad, m); });
    offer(m.mnuDesign, &m, [&m] { plan::openDesignTables(&m, false); });
}

// statements: the earthwork statement (the "S&tatement" button and the end of
// a batch run that saved) and the camber-correction statement (Ctrl+Enter on
// the button). The statement window's "&Layer" button waits for
// stmt::hooks().openLayerStatement, set where the layer statement is wired.
void wireStatements(frmMain& m, edit::SectionCommands& c) {
    const auto statement = [&m] { stmt::openStatement(&m, MdlRoad::DbRoad, m); };
    offer(m.cmdstat, &m, statement);
    c.showStatement = statement;
    ui::WidgetEvents::on(m.cmdstat)->keyPress = [&m](int& keyAscii) {
        if (keyAscii == ui::key::LineFeed) stmt::openCamberStatement(&m, MdlRoad::DbRoad, m);
    };
}

// layers: the layer editor on the Layer button, the laying chart and the crust
// cases from the Tools menu, the layer statement on the statement window's
// "&Layer", the layer window over every chainage on the Layer button of
// "Record Alternations", the road details register on the plan window's
// "&GIS", and the upgrade of an older file's road-detail table as soon as a
// project has been opened.
void wireLayers(frmMain& m, edit::SectionEditor& ed) {
    QObject::connect(&m, &frmMain::loaded, &m, [] { layers::upgradeOpenProject(); });
    ed.openLayerWindow = [&m](const QString& chainage) {
        return layers::openLayerEditor(&m, MdlRoad::DbRoad, chainage);
    };
    offer(m.mnuLay, &m, [&m] { layers::openLayingChart(&m, MdlRoad::DbRoad, m); });
    offer(m.mnuCrust, &m, [&m] { layers::openCrustCases(&m, MdlRoad::DbRoad, m); });
    stmt::hooks().openLayerStatement = [&m](QWidget* parent) { layers::openLayerStatement(parent, MdlRoad::DbRoad, m); };
    alter::hooks().openLayersForAll = [](QWidget* parent) {
        layers::openLayerEditor(parent, MdlRoad::DbRoad, layers::kAllChainages);
    };
    plan::hooks().openRoadDetails = [&m](QWidget* parent) { layers::openRoadDetails(parent, MdlRoad::DbRoad, m); };
}

// levelbook: the book at the one chainage chosen in the list ("--" for none),
// or at the chainage in the editor (F11); after a transfer the chainage list is
// refilled, and a double-click on a book line loads its chainage.
void wireLevelBook(frmMain& m, edit::SectionEditor& ed) {
    offer(m.mnuGRL, &m, [&m] {
        const QStringList chosen = m.selectedChainages();
        levelbook::openLevelBook(&m, MdlRoad::DbRoad, m, chosen.size() == 1 ? chosen[0] : QStringLiteral("--"));
    });
    ed.commands->bridge.openLevelBook = [&m](const QString& chainage) {
        levelbook::openLevelBook(&m, MdlRoad::DbRoad, m, chainage);
    };
    levelbook::Hooks& h = levelbook::hooks();
    const QPointer<edit::SectionEditor> editor(&ed);
    h.refreshChainages = [editor] {
        if (!editor) return;
        editor->fillList();
        if (editor->list.count() > 0) editor->list.setCurrent(editor->list.count() - 1);
    };
    h.openChainage = [editor](int index) {
        if (!editor) return;
        editor->list.setCurrent(index);
        editor->DoubleClick();
    };
    h.openHelp = [](QWidget* parent) { showHelpPage(3, parent); };
}

// draw: the Draw button, the grid's "d" key, "Draw Sections to AutoCAD" and
// AutoDraw draw the editor's section into the project drawing Road.dxf (the
// button's caption follows the connection); "T.." writes the name of work
// above the sections; the grid's "p" key and its right-button release open the
// preview, whose sheet heads with the project information rows. Wired before
// the editor's menu items, so that AutoDraw finds the drawing.
void wireDraw(frmMain& m, edit::SectionEditor& ed) {
    auto* hooks = new draw::EditorDrawHooks(ed);   // deleted with the editor
    draw::EditorDrawing& drawing = hooks->drawing;
    drawing.install();
    const QPointer<QPushButton> button(m.cmdDraw);
    drawing.showConnection = [button](bool connected) {
        if (button) button->setText(connected ? QStringLiteral("Draw") : QStringLiteral("Connect AutoCAD"));
    };
    offer(m.cmdDraw, hooks, [&drawing] { drawing.draw(); });
    offer(m.cmdTitle, hooks, [&drawing] { drawing.title(); });
    hooks->preview.projectInfo = [] { return draw::readProjectHeaders(MdlRoad::DbRoad); };
    hooks->preview.install(&m);
}

// survey: the total-station survey window ("Orvane Station"); after it
// replaced the project's sections the chainage list is refilled.
void wireSurvey(frmMain& m, edit::SectionEditor& ed) {
    offer(m.mnuAStation, &m, [&m] { survey::openSurvey(&m, MdlRoad::DbRoad, m); });
    survey::hooks().sectionsReplaced = [editor = QPointer<edit::SectionEditor>(&ed)] {
        if (editor) editor->fillList();
    };
}

// levels and lsection: the L-section window (with the grade-line and drain
// windows it opens; the section shown is loaded again when they stored levels
// of sections), the level list, the table of vertical-curve lengths, and the
// grade-line grid's help (F1); the level list's "Orginal FB" opens the level
// book's field-book review.
void wireLevels(frmMain& m, edit::SectionEditor& ed) {
    levels::hooks().openHelp = [](int page, QWidget* parent) { showHelpPage(page, parent); };
    lsection::hooks().sectionChainage = [editor = QPointer<edit::SectionEditor>(&ed)] {
        return editor ? editor->txtChn->text() : QString();
    };
    offer(m.cmdLSect, &m, [&m, &ed] {
        if (lsection::openLSect(&m, MdlRoad::DbRoad, m)) ed.DoubleClick();
    });
    offer(m.mnuFB, &m, [&m] { levels::openLevelList(&m, MdlRoad::DbRoad, m); });
    offer(m.mnuIRCTables, &m, [&m] { levels::openMinCurveTable(&m); });
    levels::hooks().openFieldBookReview = [&m](QWidget* parent) {
        levelbook::openFieldBookReview(parent, MdlRoad::DbRoad, m.projectFolder());
    };
}

// The main window the modules' hooks were last set for.
QObject* wiredWindow = nullptr;

} // namespace

void resetModuleHooks() {
    stmt::hooks() = {};
    levelbook::hooks() = {};
    levels::hooks() = {};
    lsection::hooks() = {};
    plan::hooks() = {};
    survey::hooks() = {};
    alter::hooks() = {};
}

void wireMainWindow(frmMain& m) {
    // The hooks below reach this window and its editor: they go with it. A
    // window replaced by a newer one leaves the newer one's hooks alone.
    wiredWindow = &m;
    QObject::connect(&m, &QObject::destroyed, [](QObject* window) {
        if (window != wiredWindow) return;
        wiredWindow = nullptr;
        resetModuleHooks();
    });
    wireShell(m);
    wireDraw(m, *m.editor);
    wireSectionEditor(m, *m.editor);
    wireStatements(m, *m.editor->commands);
    wireAlterations(m, *m.editor);
    wirePlan(m);
    wireLevelBook(m, *m.editor);
    wireLayers(m, *m.editor);
    wireSurvey(m, *m.editor);
    wireLevels(m, *m.editor);
}

} // namespace shell
