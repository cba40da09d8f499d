#pragma once
// The section editor: the editing share of the main window. It holds the
// reading grid MSFG, the road-template and pavement-layer panels, the area
// labels, the chainage list lstChn with its buttons, the edit bars, the
// settings frame fraSet and the Start button of the batch frame, with the
// form-level state of the editor, and carries their commands: loading a
// chainage, New, Edit, Cancel, Check, Cal, Save, the grid row commands, the
// chainage commands (interpolated chainage, delete, rename, repeated
// chainages), the project quantities and the whole-project formation levels.
//
// The main window hands it the places its parts go into (EditorHosts; a part
// without a place is laid out in the editor's own widget) and its MainState.
// The editor holds the handlers and the state; the stored sections are read
// and written through the store (core/SectionStore.h) by the plain functions
// of SectionRecord.h, ChainageCommands.h and FormationLevels.h. The shared
// recordset MdlRoad::RsLSect is kept on the section shown.
//
// Every command that changes stored rows runs in one transaction; the list and
// the editor state change, and the messages show, only after the commit.
#include "core/SectionStore.h"
#include "xsection/design/SectionDesign.h"
#include "xsection/edit/ChainageList.h"

#include <QObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class MainState;

namespace ui {
class GridView;
}

namespace edit {

class TemplatePanelView;
class SettingsFrame;
class SectionCommands;

// Places of the editor's parts in the main window, and the controls the main
// window already has; nullptr: the editor makes its own in its own widget.
struct EditorHosts {
    QWidget* templatePanel = nullptr;   // the road-template panel and "Work Complete"
    QWidget* grid = nullptr;            // chainage box, MSFG, datum, Layer
    QWidget* areaFrame = nullptr;       // the area labels
    QWidget* settingsFrame = nullptr;   // body of fraSet
    QWidget* batchFrame = nullptr;      // body of ff5 (the Start button)
    QWidget* scaleFrame = nullptr;      // FMain, hidden while the settings frame is open
    QWidget* chainageButtons = nullptr; // beside lstChn: its buttons and the lock pictures
    QWidget* editBars = nullptr;        // the edit bar f2 and the row buttons f3: shown in edit
                                        // mode only (the place is hidden outside it)
    QWidget* shiftBar = nullptr;        // Shift and Layer: always shown, enabled in edit mode only
                                        // (with the edit bars where none is given)
    // The main window's own controls.
    QListWidget* lstChn = nullptr;
    QWidget* fChn = nullptr;
    QWidget* f1 = nullptr;                                  // New and Edit go in front
    std::function<void(QPushButton*, int)> addToF1;
    QWidget* fraSet = nullptr;                              // the frame Settings shows
    QWidget* ff5 = nullptr;                                 // the batch frame
    QComboBox *cboRound = nullptr, *cboKmDgt = nullptr;
    QPushButton* cmdOK = nullptr;
    // Menus and menu items that work only outside edit mode (File, Help,
    // AutoDraw, AutoCal).
    QList<QAction*> offInEdit;
};

// Settings of the frame fraSet that the editor keeps itself (the others are in
// MainSettings of the main window and in the template panel).
struct EditorSettings {
    bool chkNewSame = false;        // "Maintain OFFSETS for New Chainage"
    bool optFx = false;             // "Oft Incr.": "Fix." (else "Typing")
    QString txtOIncr;               // the fixed offset increment
    bool chkGutArea = true;         // "Show Gutter Area"
    bool chkDist = true;            // "Keep Miniumn Distance between TEXT"
    QString txtDist = QStringLiteral("0.25");
    bool chkAlignment = false;      // "Offset alignment according to side"
    bool alignmentShown = false;    // revealed by Ctrl+G on OK
    bool chkCalClose = true;        // "Cal-Close Section" (hidden, read by nothing)
    bool chkCOS = false;            // "Close Open CSection" (hidden, read by nothing)
    QString cboDgOftDefault = QStringLiteral("0.05");
};

// What became of a save of the section on screen.
enum class SaveOutcome {
    Stored,    // written, and the editor shows it as stored
    Stopped,   // not written: a question was answered so, or an input of the
               // section was refused (told); the section stays on screen to go on with
    Failed,    // not written: the project refused the write or it failed (told)
};

class SectionEditor : public QObject {
    Q_OBJECT
public:
    SectionEditor(QWidget* parent, MainState& main, EditorHosts hosts = {});
    ~SectionEditor() override;

    // The editor's own widget (holds the parts without a host place).
    QWidget* widget() const { return root_; }

    // Starts the editor as the main window's load does: Mirror rule, edit mode
    // off, rounding step from cboRound, project quantities; fills lstChn from
    // LSect. Call after the project is open.
    void Form_Load();
    // LstRefresh: refills lstChn from LSect in index order, leaving out rows
    // without a chainage; the last entry becomes the current one.
    void fillList();
    // Another window or command changed stored sections (added, renamed,
    // deleted or changed them). lstChn is refilled, and its current entry is
    // the section shown: while the editor holds work of the user's (edit mode,
    // or corrections neither checked nor saved) that work is kept as it is,
    // unasked, and no entry is current when the section shown is not stored
    // under its text; otherwise the section shown is loaded again from the
    // store (found also under other kilometre digits), and when it is no
    // longer stored the last entry is loaded in its place. With nothing shown
    // the entry that was current stays current while it is stored.
    void sectionsChanged();

    // ---------------- form-level state -----------------------------------------------
    ui::GridModel grid{2, 10};
    design::TemplatePanel tpl;
    design::DesignEnv env;            // UnSaved is env.unSaved, ChkMsg env.chkMsg
    design::LayerPanel layers{tpl, env};
    design::AreaLabels labels;
    design::SectionDesign design{grid, tpl, layers, labels, env};
    ChainageList list;                // lstChn
    EditorSettings opts;

    bool EdtMode = false;             // edit mode (EdtOff is its negation)
    bool EdtOff() const { return !EdtMode; }
    bool EdtOpen = false;             // the section was opened with Edit
    QChar CurSide = u'C';
    bool CalOnly = false;             // the areas came from Cal
    float RndStep = 0.005f;
    bool DelOk = false;
    bool AskUser = true;              // false during batch runs: Save overwrites
    bool locked = false;              // imgLock shown (the section is locked)
    bool layerRow = false;            // shpL red: the chainage has a layer row
    QString lblTip;                   // the site remark of the section ("" hidden)
    int MinRL = 0, MaxRL = 0;
    bool UnSaved() const { return env.unSaved; }

    // ---------------- commands (one handler per event) -----------------------------
    // Grid layout.
    void Initl();
    // Edit mode.
    void Enb();
    void Dsb();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdEdit_MouseUp(int button);
    void cmdCancel_Click();
    void cmdCancel1_Click();
    // Check and Cal; true when the section was designed (Check) or measured
    // (Cal). A Check refused by its input tests or stopped at its message, and
    // a failed one, leave the section unchecked.
    bool cmdChk_Click();
    bool cmdCal_Click();
    // Save.
    SaveOutcome SavMe();
    void cmdSave_Click();
    // The stored section a save would overwrite (the one loaded, or the one
    // the typed chainage names) is locked. Every path that saves asks this
    // before anything else and refuses with the locked message.
    bool savesOverLocked();
    void CQty();
    // Grid rows.
    void cmdAddRow_Click();
    void cmdDelRow_Click();
    void cmdClr_Click();
    // The section on screen as the editor holds it: the grid, the template
    // and layer panels, the area labels, and whether it holds corrections not
    // saved. A window that works on the section in place (the preview) takes
    // it before its own changes and puts it back with showAgain when they
    // were not stored, so that the main window shows again what it showed.
    struct OnScreen {
        ui::GridModel grid;
        design::TemplatePanel tpl;
        design::LayerRow layerRows[design::LayerPanel::RowCount];
        QString cboShldSlp;
        bool chkArea = true;
        float SldSlp = 0;
        design::AreaLabels labels;
        bool unSaved = false;
    };
    OnScreen onScreen() const;
    void showAgain(const OnScreen& section);
    // Loading the current chainage of lstChn; true when the section was
    // loaded whole (false: nothing current, edit mode, the question answered
    // No, not found, or a failure, which it told).
    bool DoubleClick();
    // Chainage commands.
    void cmdBtChn_Click();
    void cmdDel_Click();
    void cmdRen_Click();
    void cmdRmvX_Click();
    void cmdRmvX_KeyPress(int& keyAscii);
    void DelD();
    void lstChn_KeyDown(int& keyCode, int shift);
    void lstChn_KeyPress(int& keyAscii);
    // Lock pictures.
    void imgLock_Click();
    void imgUnLock_Click();
    void setLock(bool lock);
    // Whole-project formation levels (Ctrl+Enter on Start).
    void cmdStart_KeyPress(int& keyAscii);
    // Settings frame.
    void mnuSettings_Click();
    void cmdOK_Click();
    void cmdOK_KeyPress(int& keyAscii);
    void cmdcolor_Click();
    void chkFLD_Click();
    void chkGLD_Click();
    void chkWC_Click();
    void txtCol_LostFocus(int i);
    void UpDn_Change(int i, int value);
    // The Layer button (opens the layer window when one is registered).
    void cmdLayer_Click();
    // Shows the batch frame (AutoCal, AutoDraw menus).
    void showBatchFrame();

    // Opens the layer window for a chainage text (set by the main window when
    // the layer window exists; the button stays disabled without it). True
    // when the window applied layer rows before it closed: the layer record
    // then takes them, so that a Save writes what was applied last.
    std::function<bool(const QString& chainage)> openLayerWindow;
    // Told when the quantity captions (MainState) changed.
    std::function<void()> quantitiesChanged;
    // Told when edit mode changes (the main window enables its menus).
    std::function<void(bool editing)> editModeChanged;

    // ---------------- controls ----------------------------------------------------------
    ui::GridView* MSFG = nullptr;
    QLineEdit* txtChn = nullptr;
    QLineEdit* txtDtm = nullptr;
    QListWidget* lstChn = nullptr;
    QWidget* fChn = nullptr;
    QPushButton *cmdDel = nullptr, *cmdRen = nullptr, *cmdRmvX = nullptr, *cmdBtChn = nullptr;
    QLabel *imgLock = nullptr, *imgUnLock = nullptr, *lblTipLabel = nullptr, *shpL = nullptr;
    QWidget *f1 = nullptr, *f2 = nullptr, *f3 = nullptr;
    QPushButton *cmdNew = nullptr, *cmdEdit = nullptr;
    QPushButton *cmdChk = nullptr, *cmdCal = nullptr, *cmdSave = nullptr, *cmdClr = nullptr, *cmdCancel = nullptr;
    QPushButton *cmdAddRow = nullptr, *cmdDelRow = nullptr;
    QPushButton *cmdLayer = nullptr, *cmdShifting = nullptr;
    QLabel *lblFL = nullptr, *lblFR = nullptr, *lblFT = nullptr, *lblCL = nullptr, *lblCR = nullptr,
           *lblCT = nullptr, *lblGL = nullptr, *lblGR = nullptr, *lblGT = nullptr;
    QWidget* ff5 = nullptr;
    QPushButton *cmdStart = nullptr, *cmdCancel1 = nullptr;
    QWidget* FMain = nullptr;
    TemplatePanelView* panel = nullptr;    // the road-template panel's widgets
    SettingsFrame* fraSet = nullptr;       // the settings frame's controls
    QWidget* settingsFrame = nullptr;      // the frame that shows them
    QList<QAction*> offInEdit;             // menus switched off in edit mode

    MainState& main() const { return main_; }

    // The keyboard commands, the centre-line shift, the area correction and the batch runs.
    SectionCommands* commands = nullptr;

private:
    friend class EditorBridge;
    void buildWidgets(EditorHosts hosts);
    void bindWidgets();
    void refreshLabels();
    void refreshList();
    void refreshMode();
    void refreshLock();
    void focusGrid();
    int kmDigits() const;
    QString tag(const char* where) const;
    void showError(const char* where, const QString& description) const;
    // Reloads the section panels to their defaults (before each load).
    void resetPanels();
    // Asks whether the corrections neither checked nor saved may be left to
    // show another section (New, the load of another chainage): true when
    // there are none or the user answers Yes. No, which keeps them, is the
    // default.
    bool correctionsMayGo();
    // The entry of lstChn that is the section shown: its stored text, else the
    // same chainage in other kilometre digits; -1 when none.
    int shownEntry() const;
    // The load of one stored chainage (raises 3021 when it is not stored).
    void loadSection(const QString& chainage);
    // Asks and checks what the save needs, then writes the section (and with
    // the Save command its layer row) in one transaction.
    SaveOutcome saveSection(bool withLayers);
    // The box-cutting text of the panel; std::nullopt when its depths or
    // lengths are out of range (the save tells it).
    std::optional<QString> boxCuttingText() const;
    // The section row and the readings a save of the screen would store.
    store::Row rowOnScreen(const QString& boxText) const;
    // Takes into the kept grid what another window stored in the section shown
    // since it was read, and names what stays otherwise on screen.
    void takeStoredChanges();
    // A chainage the user typed, in the project's form; a stored chainage that
    // is the same in other kilometre digits is that stored one. std::nullopt
    // when the text is no chainage, also one too large to be one (the caller
    // tells it); vb::Error when a lookup fails.
    std::optional<QString> typedChainage(const QString& typed);
    // The chainage a save writes: the loaded one when its text is in the
    // chainage box, else the typed one (typedChainage).
    std::optional<QString> savedChainage(const QString& typed);
    // Check of the template inputs (Check command); the message or "".
    QString validateTemplate(QWidget*& focus);
    void reportCheck(const QString& message);
    bool isLockedRow(const QString& chainage) const;
    void showLocked(const QStringList& chainages) const;

    MainState& main_;
    QWidget* root_ = nullptr;
    // The stored text of the chainage loaded (or last saved) in the editor: a
    // save of it keeps that text, whatever the kilometre digits.
    QString loadedChn_;
    // That section as the editor last read it from the project (its load, its
    // own save, the last time it took the stored changes): what tells the
    // changes another window stored meanwhile from the user's corrections.
    std::optional<store::Section> asRead_;
    bool syncing_ = false;
    QList<bool> offState_;   // enabled state of offInEdit before edit mode
    QList<QPointer<QWidget>> parts_;   // the widgets the editor made, wherever they went
    QWidget* editBarsPlace_ = nullptr; // the main window's place of the edit bars, when it has one
    bool listGone_ = false;            // the list widget is being destroyed
};

} // namespace edit
