#pragma once
// The main window: the hub of the program while a project is open. It shows
// the project folder (lblPath) and the name of work (txPName), carries the
// menus of every tool, the chainage list lstChn, the quantity labels lblQ, the
// buttons "L-Sect", "Statement" and "Close", the Draw button of the drawing
// scale frame and the title button "T.." beside the name of work, and holds the
// places that the section editor fills: the road-template panel, the reading grid MSFG, the
// area frame, the settings frame fraSet, the batch frame ff5 and the drawing
// scale frame FMain. Its load connects the project and reads setup.ini and
// tSet.ini; its unload writes them back and closes the project.
//
// It builds its controls and the editor, and hands shell/Wiring.cpp a
// description of itself (shell::MainMenus: its menu items, buttons, commands
// and signals); the wiring connects those items and buttons (each disabled
// until connected) and the editor's hooks, and never sees this class.
//
// Other windows read its state through MainState (mainState()).
#include "core/MainState.h"
#include "shell/MainMenus.h"

#include <QList>
#include <QMainWindow>
#include <array>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
namespace edit {
class SectionEditor;
}

class frmMain : public QMainWindow, public MainState, public shell::MenuItems {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // --- controls ----------------------------------------------------------------
    QLabel* lblPath = nullptr;
    QLineEdit* txPName = nullptr;
    QPushButton* cmdTitle = nullptr; // "T..": the name of work into the section drawing
    QComboBox* cboKmDgt = nullptr;   // in fraSet: "Km. Digit:"
    QComboBox* cboRound = nullptr;   // in fraSet: "Round Figure for Rls:"
    QComboBox* cboScale = nullptr;   // in FMain: the drawing scale 1 : N
    std::array<QLabel*, 3> lblQ{};  // "Fill=", "Cut=", "Gut=" (hidden)
    QPushButton* cmdstat = nullptr;  // "S&tatement"
    QPushButton* cmdLSect = nullptr; // "L-Sect"
    QPushButton* cmdClose = nullptr; // "&Close"
    QPushButton* cmdDraw = nullptr;  // in FMain: "Connect AutoCAD", "Draw" once connected
    QPushButton* cmdOK = nullptr;    // "OK" of fraSet
    QListWidget* lstChn = nullptr;   // extended selection; the editor's list gives its entries
    QGroupBox* fChn = nullptr;       // "Chainages"
    QWidget* f1 = nullptr;           // button bar outside edit mode
    QFrame* fraSet = nullptr;        // settings frame, hidden
    QGroupBox* FMain = nullptr;      // "Drawing Scale"
    QGroupBox* ff5 = nullptr;        // "Automatic Calculations:", hidden
    edit::SectionEditor* editor = nullptr;   // the section editor in the places below

    // --- menus -------------------------------------------------------------------
    QMenu* mnuFile = nullptr;
    QMenu* mnuCSect = nullptr;
    QMenu* mnuLevels = nullptr;
    QMenu* mnuPlanMenu = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* mnuHelp = nullptr;
    // The items themselves: shell::MenuItems (File, C-Sect, Levels, Plan, Tools, Help).

    // --- places filled by the section editor --------------------------------------
    QWidget* templatePlace() const { return templatePlace_; }   // road-template panel
    QWidget* gridPlace() const { return gridPlace_; }           // reading grid MSFG
    QWidget* areaPlace() const { return areaPlace_; }           // area frame
    QWidget* settingsPlace() const { return settingsPlace_; }   // body of fraSet
    QWidget* batchPlace() const { return batchPlace_; }         // body of ff5
    QWidget* scalePlace() const { return scalePlace_; }         // in FMain, under cmdDraw
    QWidget* lockPlace() const { return lockPlace_; }           // lock images beside lstChn
    QWidget* editBarPlace() const { return editBarPlace_; }     // edit bar f2, row buttons f3:
                                                                // in f1's place, in edit mode
    QWidget* shiftPlace() const { return shiftPlace_; }         // Shift and Layer, above them
    // Inserts a button at the front of f1 (New, Edit).
    void addButtonToF1(QPushButton* button, int position);

    // --- life cycle ----------------------------------------------------------------
    // Form_Load: the project of Tovrik.tmp is connected (Conct), the name of
    // work shown, the settings files read. Failing steps are passed over.
    void Form_Load();
    // Form_Unload: refused while a section is being edited; writes tSet.ini and
    // setup.ini back, closes the project database and every recordset and
    // returns to the chooser. False when refused.
    bool Form_Unload();
    // Connects the project of lblPath: the shared recordsets the main window
    // works on, and empty drain tables filled from LGut.txt and RGut.txt.
    void Conct();
    // Whether Form_Load has run and Form_Unload has not.
    bool isLoaded() const { return loaded_; }

    // --- handlers -------------------------------------------------------------------
    void txPName_LostFocus();
    void cmdClose_Click();
    void mnuExit_Click();
    void mnuSettings_Click();
    void cmdOK_Click();
    void mnuInfo_Click();
    void mnuMerge_Click();
    void mnuBackup_Click();
    void mnuPassword_Click();
    void mnuContents_Click();
    void mnuTips_Click();
    void mnuAbout_Click();

    // --- MainState ------------------------------------------------------------------
    QString projectFolder() const override;
    QString nameOfWork() const override;
    void setNameOfWork(const QString& text, bool store) override;
    QString kmDigitText() const override;
    void setKmDigitText(const QString& text) override;
    QString roundText() const override;
    QStringList chainages() const override;
    QStringList selectedChainages() const override;
    QString drawingScaleText() const override;
    void setDrawingScaleText(const QString& text) override;
    QString quantityCaption(int index) const override;
    void setQuantityCaption(int index, const QString& caption) override;
    MainSettings& settings() override { return settings_; }
    bool sectionBeingEdited() const override { return editing_; }
    void setSectionBeingEdited(bool on) override { editing_ = on; }

Q_SIGNALS:
    // After Form_Load: the editor fills its controls from settings() here.
    void loaded();
    // The settings frame was opened (F6); the editor fills it. (The editor
    // writes settings() as its controls change and takes OK from cmdOK itself.)
    void settingsShown();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void buildLayout();
    QWidget* makePlace(const char* name, QWidget* parent);
    // "OrvaneMain-" + ErrLoc + ", " + description.
    void showError(const QString& description);
    void closeProject();
    // The background check found the project's database damaged: the message
    // is shown and the project closed, whatever was being edited (nothing
    // more can be written to the file).
    void projectDamaged(const QString& message);

    QWidget* templatePlace_ = nullptr;
    QWidget* gridPlace_ = nullptr;
    QWidget* areaPlace_ = nullptr;
    QWidget* settingsPlace_ = nullptr;
    QWidget* batchPlace_ = nullptr;
    QWidget* scalePlace_ = nullptr;
    QWidget* lockPlace_ = nullptr;
    QWidget* editBarPlace_ = nullptr;
    QWidget* shiftPlace_ = nullptr;
    QGridLayout* f1Layout_ = nullptr;
    QList<QPushButton*> f1Buttons_;   // in their order on f1
    MainSettings settings_;
    bool editing_ = false;
    bool loaded_ = false;
    bool closing_ = false;
};
