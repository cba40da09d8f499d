#pragma once
// The widgets of the road-template panel, bound to the panel's state object
// (design::TemplatePanel): a user's edit goes through the object's setters,
// which run the panel's rules, and the widgets follow every change of the
// object, also the changes the load, the check and the commands make. Keys
// typed into the boxes go through the panel's key filters. The stored boxes and
// check boxes take their place in the panel and their tool tips from the
// template record (xsection/design/TemplateRecord.h).
#include "xsection/design/TemplatePanel.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace edit {

class TemplatePanelView : public QWidget {
    Q_OBJECT
public:
    // `wide`: the frames side by side (a place above the grid), else one above the other.
    TemplatePanelView(design::TemplatePanel& tpl, QWidget* parent = nullptr, bool wide = false);

    // The frames and controls, named as the panel names them.
    QGroupBox *F4 = nullptr, *fRW = nullptr, *FSlv = nullptr, *fG = nullptr, *FSlp = nullptr, *fWC = nullptr;
    QCheckBox *chkMirror = nullptr, *chkPer = nullptr, *chkExCamWt = nullptr, *chkMid = nullptr,
              *chkBCS = nullptr, *chkCmCr = nullptr, *chkLG = nullptr, *chkRg = nullptr, *chkWC = nullptr;
    QLineEdit *txtCamWt[2] = {}, *txtCamHt[2] = {}, *txtCamber[2] = {}, *txtCrgCam[2] = {}, *txtSldCam[2] = {},
              *txtExCamWt[2] = {}, *txtMidA[2] = {}, *txtBoxLen[2] = {};
    QRadioButton *optWLR = nullptr, *optWTot = nullptr, *optN = nullptr, *optL[2] = {};
    QLineEdit *txtLW = nullptr, *txtRW = nullptr, *txtTW = nullptr;
    QLineEdit *txtWDrn[2] = {}, *txtDDrn[2] = {}, *txtGSlp[2] = {}, *txtGOSlp[2] = {}, *txtDGNp[4] = {},
              *txtInvLvl[2] = {};
    QPushButton* cmdTW = nullptr;
    QComboBox *cboFill[2] = {}, *cboCut[2] = {};
    QLineEdit *txtLOft = nullptr, *txtROft = nullptr, *txtLrl = nullptr, *txtRrl = nullptr;

    // Frames take input only in edit mode.
    void setEditable(bool on);
    bool editable() const { return editable_; }
    // The widget of a control (for focus moves); nullptr when unknown.
    QWidget* focusTarget(const char* control, int index) const;
    // Brings every widget in line with the state object.
    void refresh();

    // "Work Complete" clicked by the user (the editor switches the frames).
    std::function<void()> chkWCClicked;

private:
    struct Box {
        QLineEdit* edit;
        QString* field;
        QString name;
        int index;
    };
    QLineEdit* box(const char* name, int index);
    QComboBox* combo(const char* name, int index, const QStringList& items);
    void edited(const Box& b, const QString& text);
    void setShown(QWidget* w, bool shown);

    design::TemplatePanel& tpl_;
    QLabel *lblMidA_ = nullptr, *lblBoxLen_ = nullptr;   // captions of the box-cutting rows
    QList<Box> boxes_;
    QList<QPair<QComboBox*, QString*>> combos_;
    QHash<QString, QWidget*> byName_;
    bool editable_ = false;
    bool refreshing_ = false;
};

} // namespace edit
