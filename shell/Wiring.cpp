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
#include "shell/MainMenus.h"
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
void wireShell(const MainMenus& m) {
    QWidget* const w = m.window;
    offer(m.items.mnuInfo, m.owner, m.info);
    offer(m.items.mnuMerge, m.owner, m.merge);
    offer(m.items.mnuBackup, m.owner, m.backup);
    offer(m.items.mnuPassword, m.owner, m.password);
    offer(m.items.mnuClose, m.owner, m.close);
    offer(m.items.mnuExit, m.owner, m.exit);
    offer(m.cmdClose, m.owner, m.close);
    offer(m.items.mnuSettings, m.owner, m.settings);
    offer(m.cmdOK, m.owner, m.settingsOK);
    offer(m.items.mnuDrawings, m.owner, [] { cad::DrawingWindow::showShared(); });
    offer(m.items.mnuContents, m.owner, m.contents);
    offer(m.items.mnuDataHelp, m.owner, [w] { showHelpPage(1, w); });
    offer(m.items.mnuFrlHelp, m.owner, [w] { showHelpPage(2, w); });
    offer(m.items.mnuTips, m.owner, m.tips);
    offer(m.items.mnuAbout, m.owner, m.about);
}

// The section editor: the main window's signals and menu items it answers, and
// its hooks to other modules' windows.
void wireSectionEditor(const MainMenus& m, edit::SectionEditor& ed) {
    edit::SectionCommands& c = *ed.commands;
    m.onLoaded(&ed, [&ed] { ed.Form_Load(); });
    m.onSettingsShown(&ed, [&ed] { ed.mnuSettings_Click(); });

    // F1 in the reading grid: the data-entry help.
    c.bridge.openHelp = [w = m.window](int page) { showHelpPage(page, w); };

    offer(m.items.mnuAutoCal, &c, [&c] { c.mnuAutoCal_Click(); });
    // AutoDraw only draws: it waits for the drawing of sections (wireDraw).
    offer(m.items.mnuAuto, &c, [&c] { c.mnuAuto_Click(); }, c.canDrawSections());
    offer(m.items.mnuChn, &c, [&c] { c.mnuChn_Click(); });
}

// alterations and views: "Record Alternations" and "Change/Add Records" (the
// section shown is loaded again after each closes), the widths report and
// the two stratum-wise forms; the section parameter table opens from
// "Record Alternations". After a chainage shift or reformat the editor
// refills the chainage list.
void wireAlterations(const MainMenus& m, edit::SectionEditor& ed) {
    alter::Hooks& h = alter::hooks();
    QWidget* const w = m.window;
    MainState& s = m.state;
    const QPointer<QObject> main(m.owner);
    h.refillChainages = [main, &ed] {
        if (main) ed.sectionsChanged();
    };
    h.openRecords = [main, &s](QWidget* parent) {
        if (main) views::openParameterTable(parent, MdlRoad::DbRoad, s);
    };
    // The section shown may have changed under the editor: it is loaded again.
    offer(m.items.mnuQry, m.owner, [w, &s, &ed] {
        if (alter::openQuery(w, MdlRoad::DbRoad, s)) ed.sectionsChanged();
    });
    offer(m.items.mnuChange, m.owner, [w, &s, &ed] {
        if (alter::openChange(w, MdlRoad::DbRoad, s)) ed.sectionsChanged();
    });
    offer(m.items.mnuWidths, m.owner, [w, &s] { views::openWidths(w, MdlRoad::DbRoad, s); });
    offer(m.items.mnuStrata, m.owner, [w, &s] { views::openStrata(w, s); });
    offer(m.items.mnuStrata2, m.owner, [w, &s] { views::openStrata2(w, s); });
}

// plan: the plan window (F4), the horizontal curves and the design tables.
// The plan window's road-details register ("&GIS") is layers' frmOthers: its
// hook stays unset (the button disabled) until that window is offered.
void wirePlan(const MainMenus& m, edit::SectionEditor& ed) {
    plan::Hooks& h = plan::hooks();
    QWidget* const w = m.window;
    MainState& s = m.state;
    h.prepareRoadDetails = [](db::Database& d) { layers::upgradeOthr(d); };
    h.carriageway = [&ed] {
        const design::TemplatePanel& t = ed.tpl;
        plan::CarriagewayTemplate c;
        c.chkMirror = t.chkMirror;
        c.txtCamWt[0] = t.txtCamWt[0];
        c.txtCamWt[1] = t.txtCamWt[1];
        c.txtCrgCam0 = t.txtCrgCam[0];
        return c;
    };
    offer(m.items.mnuPlan, m.owner, [w, &s] { plan::openPlan(w, MdlRoad::DbRoad, s); });
    offer(m.items.mnuHCurve, m.owner, [w, &s] { plan::openHorCurve(w, MdlRoad::DbRoad, s); });
    offer(m.items.mnuDesign, m.owner, [w] { plan::openDesignTables(w, false); });
}

// statements: the earthwork statement (the "S&tatement" button and the end of
// a batch run that saved) and the camber-correction statement (Ctrl+Enter on
// the button). The statement window's "&Layer" button waits for
// stmt::hooks().openLayerStatement, set where the layer statement is wired.
void wireStatements(const MainMenus& m, edit::SectionCommands& c) {
    QWidget* const w = m.window;
    MainState& s = m.state;
    const auto statement = [w, &s] { stmt::openStatement(w, MdlRoad::DbRoad, s); };
    offer(m.cmdstat, m.owner, statement);
    c.showStatement = statement;
    ui::WidgetEvents::on(m.cmdstat)->keyPress = [w, &s](int& keyAscii) {
        if (keyAscii == ui::key::LineFeed) stmt::openCamberStatement(w, MdlRoad::DbRoad, s);
    };
}

// layers: the layer editor on the Layer button, the laying chart and the crust
// cases from the Tools menu, the layer statement on the statement window's
// "&Layer", the layer window over every chainage on the Layer button of
// "Record Alternations", the road details register on the plan window's
// "&GIS", and the upgrade of an older file's road-detail table as soon as a
// project has been opened.
void wireLayers(const MainMenus& m, edit::SectionEditor& ed) {
    QWidget* const w = m.window;
    MainState& s = m.state;
    m.onLoaded(m.owner, [] { layers::upgradeOpenProject(); });
    ed.openLayerWindow = [w](const QString& chainage) {
        return layers::openLayerEditor(w, MdlRoad::DbRoad, chainage);
    };
    offer(m.items.mnuLay, m.owner, [w, &s] { layers::openLayingChart(w, MdlRoad::DbRoad, s); });
    offer(m.items.mnuCrust, m.owner, [w, &s] { layers::openCrustCases(w, MdlRoad::DbRoad, s); });
    stmt::hooks().openLayerStatement = [&s](QWidget* parent) { layers::openLayerStatement(parent, MdlRoad::DbRoad, s); };
    alter::hooks().openLayersForAll = [](QWidget* parent) {
        layers::openLayerEditor(parent, MdlRoad::DbRoad, layers::kAllChainages);
    };
    plan::hooks().openRoadDetails = [&s](QWidget* parent) { layers::openRoadDetails(parent, MdlRoad::DbRoad, s); };
}

// levelbook: the book at the one chainage chosen in the list ("--" for none),
// or at the chainage in the editor (F11); after a transfer the chainage list is
// refilled and the section shown loaded again, and a double-click on a book
// line loads its chainage.
void wireLevelBook(const MainMenus& m, edit::SectionEditor& ed) {
    QWidget* const w = m.window;
    MainState& s = m.state;
    offer(m.items.mnuGRL, m.owner, [w, &s] {
        const QStringList chosen = s.selectedChainages();
        levelbook::openLevelBook(w, MdlRoad::DbRoad, s, chosen.size() == 1 ? chosen[0] : QStringLiteral("--"));
    });
    ed.commands->bridge.openLevelBook = [w, &s](const QString& chainage) {
        levelbook::openLevelBook(w, MdlRoad::DbRoad, s, chainage);
    };
    levelbook::Hooks& h = levelbook::hooks();
    const QPointer<edit::SectionEditor> editor(&ed);
    h.refreshChainages = [editor] {
        if (editor) editor->sectionsChanged();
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
void wireDraw(const MainMenus& m, edit::SectionEditor& ed) {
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
    hooks->preview.install(m.window);
}

// survey: the total-station survey window ("Orvane Station"); after it
// replaced the project's sections the chainage list is refilled and the
// section shown loaded again.
void wireSurvey(const MainMenus& m, edit::SectionEditor& ed) {
    QWidget* const w = m.window;
    MainState& s = m.state;
    offer(m.items.mnuAStation, m.owner, [w, &s] { survey::openSurvey(w, MdlRoad::DbRoad, s); });
    survey::hooks().sectionsReplaced = [editor = QPointer<edit::SectionEditor>(&ed)] {
        if (editor) editor->sectionsChanged();
    };
}

// levels and lsection: the L-section window (with the grade-line and drain
// windows it opens; the section shown is loaded again when they stored levels
// of sections), the level list, the table of vertical-curve lengths, and the
// grade-line grid's help (F1); the level list's "Orginal FB" opens the level
// book's field-book review.
void wireLevels(const MainMenus& m, edit::SectionEditor& ed) {
    QWidget* const w = m.window;
    MainState& s = m.state;
    levels::hooks().openHelp = [](int page, QWidget* parent) { showHelpPage(page, parent); };
    lsection::hooks().sectionChainage = [editor = QPointer<edit::SectionEditor>(&ed)] {
        return editor ? editor->txtChn->text() : QString();
    };
    offer(m.cmdLSect, m.owner, [w, &s, &ed] {
        if (lsection::openLSect(w, MdlRoad::DbRoad, s)) ed.sectionsChanged();
    });
    offer(m.items.mnuFB, m.owner, [w, &s] { levels::openLevelList(w, MdlRoad::DbRoad, s); });
    offer(m.items.mnuIRCTables, m.owner, [w] { levels::openMinCurveTable(w); });
    levels::hooks().openFieldBookReview = [&s](QWidget* parent) {
        levelbook::openFieldBookReview(parent, MdlRoad::DbRoad, s.projectFolder());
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

void wireMainWindow(const MainMenus& m) {
    // The hooks below reach this window and its editor: they go with it. A
    // window replaced by a newer one leaves the newer one's hooks alone.
    wiredWindow = m.owner;
    QObject::connect(m.owner, &QObject::destroyed, [](QObject* window) {
        if (window != wiredWindow) return;
        wiredWindow = nullptr;
        resetModuleHooks();
    });
    wireShell(m);
    wireDraw(m, *m.editor);
    wireSectionEditor(m, *m.editor);
    wireStatements(m, *m.editor->commands);
    wireAlterations(m, *m.editor);
    wirePlan(m, *m.editor);
    wireLevelBook(m, *m.editor);
    wireLayers(m, *m.editor);
    wireSurvey(m, *m.editor);
    wireLevels(m, *m.editor);
}

} // namespace shell
