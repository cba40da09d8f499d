#pragma once
// The settings frame fraSet of the main window: display, drawing and
// calculation options, shown in place of the reading grid by the Settings menu
// and closed with its OK button. Its controls show and write back the values
// the program keeps elsewhere: the main window's settings (MainSettings), the
// template panel's settings (rounding steps, "Clear row for CAL", the word for
// filling), the editor's own options and the kilometre digits.
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class MainState;

namespace design {
class TemplatePanel;
}

namespace edit {

struct EditorSettings;

class SettingsFrame : public QWidget {
    Q_OBJECT
public:
    // The main window may already have the rounding and kilometre-digit boxes
    // and the OK button in its frame; the frame then works with those.
    SettingsFrame(MainState& main, design::TemplatePanel& tpl, EditorSettings& opts, QWidget* parent = nullptr,
                  QComboBox* round = nullptr, QComboBox* kmDigits = nullptr, QPushButton* ok = nullptr);

    QLineEdit* txtTmpl = nullptr;
    QComboBox* cboCIncr = nullptr;
    QCheckBox *chkNewSame = nullptr, *chkCal = nullptr;
    QRadioButton *optTy = nullptr, *optFx = nullptr;
    QLineEdit* txtOIncr = nullptr;
    QLineEdit* txtCol[7] = {};
    QSpinBox* UpDn[7] = {};
    QCheckBox *chkGLD = nullptr, *chkFLD = nullptr;
    QPushButton* cmdcolor = nullptr;
    QRadioButton* optArea[4] = {};
    QComboBox* cboDigit = nullptr;
    QCheckBox* chkGutArea = nullptr;
    QComboBox* cboRound = nullptr;
    QCheckBox* chkSameGrl = nullptr;
    QCheckBox* chkDist = nullptr;
    QLineEdit* txtDist = nullptr;
    QCheckBox* chkNilQty = nullptr;
    QLabel* lblFillTxt = nullptr;
    QLineEdit* txtFillTxt = nullptr;
    QComboBox* cboDgOft = nullptr;
    QComboBox* cboKmDgt = nullptr;
    QCheckBox *chkAlignment = nullptr, *chkCalClose = nullptr, *chkCOS = nullptr;
    QPushButton* cmdOK = nullptr;

    // Brings the controls in line with the values they show.
    void refresh();

    // Events the editor handles.
    std::function<void()> okClicked;
    std::function<void(int& keyAscii)> okKeyPress;
    std::function<void()> colorClicked;
    std::function<void()> fldClicked, gldClicked;
    std::function<void(int i)> colLostFocus;
    std::function<void(int i, int value)> spinChanged;

private:
    MainState& main_;
    design::TemplatePanel& tpl_;
    EditorSettings& opts_;
    bool refreshing_ = false;
    bool ownRound_ = true;   // false: the main window's box is the one that holds the value
};

} // namespace edit
