#pragma once
// The pavement layer editor "Layer Quary": the sixteen layer rows of one
// chainage (chainage mode, lblChn holds the chainage) or one set of rows
// written to every chainage of a list (list mode, lblChn "All"). The rows'
// texts live in `editor`; the boxes show them.
#include "layers/LayerEditor.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace db {
class Database;
}

namespace layers {

class frmLayerQry : public QDialog {
    Q_OBJECT
public:
    explicit frmLayerQry(db::Database& db, QWidget* parent = nullptr);

    layers::LayerEditor editor;

    QLabel* lblChn = nullptr;
    QGroupBox* f1 = nullptr;
    QCheckBox* chkAll = nullptr;
    QComboBox* cboFrChn = nullptr;
    QComboBox* cboToChn = nullptr;
    QListWidget* lstChn = nullptr;
    QGroupBox* fraLayer = nullptr;
    std::array<QCheckBox*, layers::kSlots> chkLayer{};
    std::array<QLineEdit*, layers::kSlots> txtLay{}, txtLyrH{}, txtLyrWL{}, txtLyrWR{}, txtLColor{};
    std::array<QLabel*, layers::kSlots> lblArea{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdClear = nullptr;
    QProgressBar* pbr = nullptr;

    // The opener's part: the chainage text, or "All" for list mode; chainage
    // mode hides the range frame and the list.
    void setChainage(const QString& chainageOrAll);
    bool listMode() const;
    // An Apply has written layer rows since the window opened.
    bool applied() const { return applied_; }

    // Showing: the chainage's stored layers, or in list mode the range boxes
    // and the list. Runs once, when the window is first shown.
    void Form_Activate();
    // ShowRec: the rows from the chainage's stored layer row.
    void ShowRec(const QString& chn);
    // Lst2: the list of chainages Apply writes.
    void Lst2();

    // From and To losing the focus rebuild the list.
    void cboFrChn_LostFocus();
    void cboToChn_LostFocus();
    void lstChn_DblClick();
    void chkLayer_Click(int k);
    void txtLay_Change(int k);
    void txtLyrH_Change(int k);
    void txtLyrWL_Change(int k);
    void txtLyrWR_Change(int k);
    void txtLColor_Change(int k);
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The boxes of slot k (or every slot) from the editor's rows.
    void showRow(int k);
    void showRows();

    db::Database& db_;
    QVBoxLayout* left_ = nullptr;   // the chainage, the range and the list
    bool activated_ = false;
    bool filling_ = false;
    bool applied_ = false;
};

} // namespace layers
