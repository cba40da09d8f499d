#pragma once
// "FieldBook": the project's two levelling field books, ground levels on the
// tab "GRL" and formation levels on the tab "FRL", typed through the key
// engine, reduced, saved into tables Grl and GFrl, carried into the sections,
// imported from level files and workbooks, exported as text, and written as
// formation levels into another project. Opened modally from the main
// window's "Field Book" item and from F11 of the section grid, at a chainage.
//
// The command panel runs down the left edge; the settings frame and the
// workbook import frame open beside the books.
#include "levelbook/BookGrid.h"
#include "levelbook/BookSettings.h"
#include "levelbook/ReadingEntry.h"

#include "core/MainState.h"
#include "platform/db/Database.h"
#include "platform/ui/GridModel.h"
#include "platform/widgets/Controls.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class GridView;
}

namespace levelbook {

class frmGrl : public QDialog {
    Q_OBJECT
public:
    frmGrl(db::Database& d, MainState& main, QWidget* parent = nullptr);
    ~frmGrl() override;

    // ---- controls ----------------------------------------------------------------------------
    QLabel* lblChn = nullptr;                 // hidden: the chainage to go to, "--" for none
    QTabWidget* sstGRL = nullptr;             // tab 0 "GRL", tab 1 "FRL"
    std::array<ui::GridModel, 2> books;       // the grids' cells: ground, formation
    std::array<ui::GridView*, 2> MSFG{};
    QPushButton *cmdP = nullptr, *cmdL = nullptr, *cmdR = nullptr, *cmdS = nullptr;
    QPushButton *cmdDel = nullptr, *cmdDels = nullptr, *cmdIns = nullptr, *cmdInss = nullptr;
    QPushButton *cmdList = nullptr, *cmdCal = nullptr, *cmdCP = nullptr, *cmdSave = nullptr;
    QGroupBox* fraRoad = nullptr;             // "Data Update"
    std::array<QPushButton*, 2> cmdUpdate{};  // 0 "New Update", 1 "All Update"
    QPushButton *cmdExpTxt = nullptr, *cmdExQ = nullptr, *cmdGRL = nullptr, *cmdImport = nullptr;
    QPushButton* cmdCFrl = nullptr;           // formation levels into another project
    QPushButton* cmdExit = nullptr;
    QProgressBar* pbr1 = nullptr;

    // The settings frame.
    QGroupBox* ff = nullptr;
    QComboBox *cboIncr = nullptr, *cboSide = nullptr;
    QCheckBox *chkAuto = nullptr, *chk005 = nullptr, *chkFinal = nullptr, *chkAdd = nullptr;
    QCheckBox *chkAutoDecimal = nullptr, *chkDecPtOft = nullptr, *chkOft = nullptr;
    QLineEdit *txtAdd = nullptr, *txtDecN = nullptr, *txtOftN = nullptr, *txtOft = nullptr;
    QListWidget* lstOft = nullptr;
    QPushButton* cmdAdd = nullptr;
    QRadioButton *optLeft = nullptr, *optRight = nullptr, *optBoth = nullptr;
    QLabel *lblOft = nullptr, *lblOftHint = nullptr;
    QPushButton* cmdOK = nullptr;

    // The workbook import frame.
    QGroupBox* fraImport = nullptr;
    std::array<QComboBox*, 10> cboCol{};
    std::array<QLabel*, 10> lblCol{};
    QCheckBox *chkNgv = nullptr, *chkFix = nullptr, *chkBIF = nullptr, *chkAppend = nullptr;
    QWidget* fraFix = nullptr;
    QLineEdit* txtFix = nullptr;
    QPushButton* cmdSelect = nullptr;         // "Select File": the workbook
    QLineEdit* txtFileName = nullptr;
    QComboBox* cboSheet = nullptr;            // the workbook's sheet
    QPushButton *cmdImpExl = nullptr, *cmdCancel2 = nullptr;

    // ---- state -------------------------------------------------------------------------------
    EntryState st;            // Chgd, CurHI, CurSide, EntCnt, LOft/ROft, DecIS, DecOft
    BookSettings settings;    // the settings frame as the engine reads it

    // ---- handlers ----------------------------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    // Save: both books checked and stored; true when stored.
    // Saves both books; false when the save failed (told). `badBook` is set to
    // the book holding a cell that is not a number.
    bool save(std::optional<Book>* badBook = nullptr);
    void cmdSave_Click() { save(); }
    void cmdExit_Click();
    void Enb();
    void Dsb();

    void MSFG_KeyPress(int index, int& keyAscii);
    void MSFG_KeyDown(int index, int& keyCode, int shift);
    void MSFG_SelChange(int index);
    void MSFG_DblClick(int index);

    void cmdP_Click() { sendToBook(u'p'); }
    void cmdL_Click() { sendToBook(u'L'); }
    void cmdR_Click() { sendToBook(u'R'); }
    void cmdS_Click() { sendToBook(u'*'); }
    void cmdDel_Click();
    void cmdDels_Click();
    void cmdIns_Click();
    void cmdInss_Click();
    void cmdCal_Click();
    void cmdCP_Click();
    void cmdUpdate_Click(int index);
    void cmdExpTxt_Click();
    void cmdExpTxt_KeyPress(int keyAscii);
    void cmdExQ_Click();
    void cmdGRL_Click();
    void cmdCFrl_Click();

    // Settings frame.
    void cmdList_Click();
    void cmdOK_Click();
    void chkAdd_Click();
    void chkAutoDecimal_Click();
    void chkDecPtOft_Click();
    void chkOft_Click();
    void cmdAdd_Click();
    void txtOft_KeyPress(int keyAscii);
    void lstOft_KeyDown(int keyCode);

    // Workbook import frame.
    void cmdImport_Click();
    void chkNgv_Click();
    void chkFix_Click();
    void chkBIF_Click();
    void cmdSelect_Click();
    void cmdImpExl_Click();
    void cmdCancel2_Click();

    // The book in front.
    Book front() const;
    ui::GridModel& frontBook() { return books[size_t(front())]; }

protected:
    void reject() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A handler at work: cursor moves made meanwhile are the program's, not
    // the user's (they run no selection-change check); long work shows the
    // progress bar and the wait cursor.
    class Working {
    public:
        Working(frmGrl& w, bool longWork);
        ~Working();
        Working(const Working&) = delete;
        Working& operator=(const Working&) = delete;

    private:
        frmGrl& w_;
        std::optional<ui::WaitCursor> cursor_;   // long work only
    };
    class GridFocus;

    void buildPanel(QWidget* panel);
    QGroupBox* buildSettingsFrame();
    QGroupBox* buildImportFrame();
    // The frame's controls from `settings` and back.
    void showSettings();
    void readSettingsControls();
    void showOffsetList(int select = -1);
    void setChoosers(const std::array<QString, 10>& letters);
    void sendToBook(QChar key);
    void report(const QString& message);

    db::Database& db_;
    MainState& main_;
    std::array<std::unique_ptr<GridFocus>, 2> focus_;
    int working_ = 0;         // handlers running: their cursor moves are no user's
    bool activated_ = false;
};

} // namespace levelbook
