// The two frames of the level book window: the settings frame ("Settings",
// chainage increment, starting side, checks, automatic decimal points and the
// fixed offsets) and the workbook import frame ("Import From Excel").
#include "levelbook/frmGrl.h"

#include "levelbook/SheetImport.h"

#include "core/ValueRange.h"

#include "platform/sheet/XlsxReader.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "platform/widgets/GridView.h"
#include "platform/widgets/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace levelbook {

// ---- the settings frame ------------------------------------------------------------------------

QGroupBox* frmGrl::buildSettingsFrame() {
    // Builds the settings frame as a child of the dialog and stores each control in its member
    // pointer, where showSettings, readSettingsControls and the click handlers reach them. The
    // signals are wired only at the end, after every control they touch exists.
    auto* f = new QGroupBox(QStringLiteral("Settings"), this);
    f->setObjectName(QStringLiteral("ff"));
    // The object-name selector limits the background colour to the group box itself, so the child
    // controls keep their own look.
    f->setStyleSheet(QStringLiteral("QGroupBox#ff { background-color: #C0FFFF; }"));
    f->setMinimumWidth(vb::twipsToPixels(4095));
    auto* l = new QVBoxLayout(f);

    auto* form = new QFormLayout;
    cboIncr = new QComboBox(f);
    cboIncr->setObjectName(QStringLiteral("cboIncr"));
    // Editable, so an increment not in the list can be typed; showSettings then puts the stored
    // text into the edit field.
    cboIncr->setEditable(true);
    cboIncr->addItems({"5", "10", "20", "25", "30", "50", "100"});
    form->addRow(QStringLiteral("Chainage Increment:"), cboIncr);
    cboSide = new QComboBox(f);
    cboSide->setObjectName(QStringLiteral("cboSide"));
    cboSide->addItems({"Left", "Right"});
    form->addRow(QStringLiteral("Starting Side :"), cboSide);
    l->addLayout(form);

    chkAuto = ui::makeCheckBox(f, "chkAuto", QStringLiteral("Auto Left to Right"));
    chk005 = ui::makeCheckBox(f, "chk005", QStringLiteral("Check 3rd digit is 5 or 0 (Dumpy Level)"));
    l->addWidget(chkAuto);
    l->addWidget(chk005);

    // Puts a check box and its text box on one row of the frame's layout. It is used only while
    // this function runs, so capturing the local layout by reference holds.
    auto withBox = [&](QCheckBox* c, QLineEdit* t) {
        auto* row = new QHBoxLayout;
        row->addWidget(c);
        row->addWidget(t);
        row->addStretch(1);
        l->addLayout(row);
    };
    chkAdd = ui::makeCheckBox(f, "chkAdd", QStringLiteral("Add Reading"));
    txtAdd = ui::makeLineEdit(f, "txtAdd", QString(), {.widthTwips = 700, .width = ui::Look::Width::AtMost});
    withBox(chkAdd, txtAdd);
    chkAutoDecimal = ui::makeCheckBox(f, "chkAutoDecimal", QStringLiteral("Auto Decimal Point for IS"));
    txtDecN =
        ui::makeLineEdit(f, "txtDecN", QStringLiteral("3"), {.widthTwips = 400, .width = ui::Look::Width::AtMost});
    withBox(chkAutoDecimal, txtDecN);
    chkDecPtOft = ui::makeCheckBox(f, "chkDecPtOft", QStringLiteral("Auto Dec. Point for Offset"));
    chkDecPtOft->setToolTip(QStringLiteral("105 converts 1.05 for 10.5 type 1050"));
    txtOftN =
        ui::makeLineEdit(f, "txtOftN", QStringLiteral("3"), {.widthTwips = 400, .width = ui::Look::Width::AtMost});
    withBox(chkDecPtOft, txtOftN);

    chkOft = ui::makeCheckBox(f, "chkOft", QStringLiteral("Fixed Offsets"));
    l->addWidget(chkOft);
    auto* sides = new QHBoxLayout;
    optLeft = new QRadioButton(QStringLiteral("Left"), f);
    optRight = new QRadioButton(QStringLiteral("Right"), f);
    optBoth = new QRadioButton(QStringLiteral("Both"), f);
    // Both starts checked, which matches the case cmdAdd_Click falls through to when neither Left
    // nor Right is checked.
    optBoth->setChecked(true);
    for (QRadioButton* o : {optLeft, optRight, optBoth}) sides->addWidget(o);
    sides->addStretch(1);
    l->addLayout(sides);
    auto* add = new QHBoxLayout;
    lblOft = new QLabel(QStringLiteral("Offset:"), f);
    txtOft = ui::makeLineEdit(f, "txtOft", QString(), {.widthTwips = 900, .width = ui::Look::Width::AtMost});
    cmdAdd = ui::makeButton(f, "cmdAdd", QStringLiteral("Add"));
    add->addWidget(lblOft);
    add->addWidget(txtOft);
    add->addWidget(cmdAdd);
    add->addStretch(1);
    l->addLayout(add);
    lstOft = new QListWidget(f);
    lstOft->setObjectName(QStringLiteral("lstOft"));
    l->addWidget(lstOft, 1);
    lblOftHint = new QLabel(
        QStringLiteral("Press 'DEL' button on Keybord to delete the Offset from List or 'BACKSpace' for change Side"),
        f);
    lblOftHint->setWordWrap(true);
    l->addWidget(lblOftHint);
    chkFinal = ui::makeCheckBox(f, "chkFinal", QStringLiteral("Final List (No Confirm)"));
    l->addWidget(chkFinal);
    cmdOK = ui::makeButton(f, "cmdOK", QStringLiteral("OK"));
    l->addWidget(cmdOK);

    // The list and the offset box send their key events through the dialog's eventFilter, where
    // the keys Delete, Backspace and Return are handled.
    lstOft->installEventFilter(this);
    txtOft->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    // toggled fires on a programmatic setChecked too, but only when the state actually changes.
    connect(chkAdd, &QCheckBox::toggled, this, [this] { chkAdd_Click(); });
    connect(chkAutoDecimal, &QCheckBox::toggled, this, [this] { chkAutoDecimal_Click(); });
    connect(chkDecPtOft, &QCheckBox::toggled, this, [this] { chkDecPtOft_Click(); });
    connect(chkOft, &QCheckBox::toggled, this, [this] { chkOft_Click(); });
    // After a side is picked, the cursor goes back to the offset box so the next offset can be
    // typed at once.
    for (QRadioButton* o : {optLeft, optRight, optBoth})
        connect(o, &QRadioButton::clicked, this, [this] { txtOft->setFocus(); });
    return f;
}

void frmGrl::showSettings() {
    cboIncr->setCurrentText(settings.cboIncr);
    cboSide->setCurrentIndex(settings.cboSide);
    chkAuto->setChecked(settings.chkAuto);
    chk005->setChecked(settings.chk005);
    chkFinal->setChecked(settings.chkFinal);
    txtAdd->setText(settings.txtAdd);
    chkAdd->setChecked(settings.chkAdd);
    txtDecN->setText(settings.txtDecN);
    chkAutoDecimal->setChecked(settings.chkAutoDecimal);
    txtOftN->setText(settings.txtOftN);
    chkDecPtOft->setChecked(settings.chkDecPtOft);
    chkOft->setChecked(settings.chkOft);
    chkAdd_Click();
    chkAutoDecimal_Click();
    chkDecPtOft_Click();
    chkOft_Click();
    showOffsetList();
}

// The reverse of showSettings. The offset list is not read back: add, delete and side-switch edit
// settings.lstOft in place, and the list widget only mirrors it.
void frmGrl::readSettingsControls() {
    settings.cboIncr = cboIncr->currentText();
    settings.cboSide = cboSide->currentIndex();
    settings.chkAuto = chkAuto->isChecked();
    settings.chk005 = chk005->isChecked();
    settings.chkFinal = chkFinal->isChecked();
    settings.chkAdd = chkAdd->isChecked();
    settings.txtAdd = txtAdd->text();
    settings.chkAutoDecimal = chkAutoDecimal->isChecked();
    settings.txtDecN = txtDecN->text();
    settings.chkDecPtOft = chkDecPtOft->isChecked();
    settings.txtOftN = txtOftN->text();
    settings.chkOft = chkOft->isChecked();
}

// Rebuilds the list from settings.lstOft. A `select` outside the rows, such as -1 or one past the
// end, leaves no row current.
void frmGrl::showOffsetList(int select) {
    lstOft->clear();
    lstOft->addItems(settings.lstOft);
    if (select >= 0 && select < lstOft->count()) lstOft->setCurrentRow(select);
}

// The books stay disabled until cmdOK_Click accepts the settings.
void frmGrl::cmdList_Click() {
    ff->show();
    // The books are out of reach while the frame is open.
    sstGRL->setEnabled(false);
}

// The order matters. The offset tables are built first. If they throw, the frame stays open, the
// books stay disabled and nothing is stored. Otherwise the tables go into the entry state, the
// frame closes and the file is written. If the write fails, the error is reported and the digit
// counts below keep their old values.
void frmGrl::cmdOK_Click() {
    readSettingsControls();
    OffsetTables tables;
    try {
        tables = offsetTables(settings.lstOft);
    } catch (const vb::Error& e) {
        // The frame stays open and nothing is written.
        report(e.description());
        return;
    }
    st.offsets = tables;
    ff->hide();
    sstGRL->setEnabled(true);
    try {
        writeSettings(settingsFilePath(), settings);
    } catch (const vb::Error& e) {
        report(e.description());
        return;
    }
    // The digit counts the entry engine uses for automatic decimal points are taken from each
    // check box together with its text.
    st.DecIS = digitCount(settings.chkAutoDecimal, settings.txtDecN);
    st.DecOft = digitCount(settings.chkDecPtOft, settings.txtOftN);
}

void frmGrl::chkAdd_Click() { txtAdd->setVisible(chkAdd->isChecked()); }

// Unchecking zeroes DecIS at once, but checking does not set it; a nonzero count comes only from
// cmdOK_Click.
void frmGrl::chkAutoDecimal_Click() {
    txtDecN->setVisible(chkAutoDecimal->isChecked());
    if (!chkAutoDecimal->isChecked()) st.DecIS = 0;
}

void frmGrl::chkDecPtOft_Click() {
    txtOftN->setVisible(chkDecPtOft->isChecked());
    if (!chkDecPtOft->isChecked()) st.DecOft = 0;
}

// Shows or hides the eight offset widgets together. Focus moves only when the frame is on screen,
// since showSettings can run while it is hidden.
void frmGrl::chkOft_Click() {
    const bool on = chkOft->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lstOft, cmdAdd, optLeft, optRight, optBoth, lblOft, txtOft,
                                                      lblOftHint})
        w->setVisible(on);
    if (on && ff->isVisible()) txtOft->setFocus();
}

// addFixedOffset edits settings.lstOft and returns whether the offset box should be cleared. The
// list is redrawn either way, and that drops its selection.
void frmGrl::cmdAdd_Click() {
    const OffsetSide side = optLeft->isChecked() ? OffsetSide::Left
                            : optRight->isChecked() ? OffsetSide::Right
                                                    : OffsetSide::Both;
    const bool clear = addFixedOffset(settings.lstOft, txtOft->text(), side);
    showOffsetList();
    if (!clear) return;
    txtOft->clear();
    txtOft->setFocus();
}

void frmGrl::txtOft_KeyPress(int keyAscii) {
    // Return adds only when the text starts with a number greater than zero. Text with no leading
    // number counts as 0, so it adds nothing.
    if (keyAscii == ui::key::Return && core::leadingNumber(txtOft->text()).value.value_or(0) > 0) cmdAdd_Click();
}

void frmGrl::lstOft_KeyDown(int keyCode) {
    // With nothing selected this is -1, even though the list may still report a current row.
    const int selected = lstOft->selectedItems().isEmpty() ? -1 : lstOft->currentRow();
    if (keyCode == ui::key::Delete) {
        deleteFixedOffset(settings.lstOft, selected);
        // After a delete the same row stays selected, or the new last row. For example, deleting
        // row 2 of three entries leaves two, and min(2, 1) selects row 1. An emptied list gives
        // -1, so nothing is selected.
        showOffsetList(std::min(selected, int(settings.lstOft.size()) - 1));
    } else if (keyCode == ui::key::Back && selected >= 0) {
        // The entry is copied before the switch, and its first letter is flipped to match the
        // switched entry. That entry is then looked up by text rather than by row, so the
        // selection follows it. If the text is not found, indexOf gives -1 and nothing is
        // selected.
        QString entry = settings.lstOft[selected];
        switchFixedOffsetSide(settings.lstOft, selected);
        entry[0] = entry[0] == u'L' ? u'R' : u'L';
        showOffsetList(int(settings.lstOft.indexOf(entry)));
    }
}

// ---- the workbook import frame ----------------------------------------------------------------------

QGroupBox* frmGrl::buildImportFrame() {
    // Builds the workbook import frame. Each chooser cboCol[k] sits beside the label lblCol[k],
    // and the ten indexes follow the order of SheetImportChoices::cboCol.
    auto* f = new QGroupBox(QStringLiteral("Import From Excel"), this);
    f->setObjectName(QStringLiteral("fraImport"));
    auto* l = new QVBoxLayout(f);

    auto* file = new QGridLayout;
    cmdSelect = ui::makeButton(f, "cmdSelect", QStringLiteral("Select File"));
    txtFileName = ui::makeLineEdit(f, "txtFileName", QString());
    txtFileName->setReadOnly(true);
    cboSheet = new QComboBox(f);
    cboSheet->setObjectName(QStringLiteral("cboSheet"));
    file->addWidget(cmdSelect, 0, 0);
    file->addWidget(txtFileName, 0, 1);
    file->addWidget(new QLabel(QStringLiteral("Sheet:"), f), 1, 0);
    file->addWidget(cboSheet, 1, 1);
    l->addLayout(file);

    chkNgv = ui::makeCheckBox(f, "chkNgv", QStringLiteral("Offset (1 Col.{-ve for Left})"));
    l->addWidget(chkNgv);

    // Index k here is the chooser index used by the visibility handlers: 1 is the single offset
    // column, 2 to 4 are the three offset columns, 5 to 8 are BS, IS, FS and HI, and 9 is RL.
    const char* labels[10] = {"Chainage :", "Offset Col.:", "Left Offset:", "Center Offset:", "Right Offset:",
                              "BS:",        "I.S.:",        "FS.:",         "H.I.:",          "R.L.:"};
    for (int k = 0; k < 10; ++k) {
        lblCol[size_t(k)] = new QLabel(QLatin1String(labels[k]), f);
        cboCol[size_t(k)] = new QComboBox(f);
        cboCol[size_t(k)]->setObjectName(QStringLiteral("cboCol%1").arg(k));
    }

    // fraFix holds the fixed-offset check, its value box and the single offset column chooser
    // (index 1). The frame shows only for the one-column offset layout.
    fraFix = new QGroupBox(f);
    fraFix->setObjectName(QStringLiteral("fraFix"));
    auto* fix = new QGridLayout(fraFix);
    chkFix = ui::makeCheckBox(fraFix, "chkFix", QStringLiteral("Fixed Offset"));
    txtFix = ui::makeLineEdit(fraFix, "txtFix", QStringLiteral("0.00"),
                              {.widthTwips = 800, .width = ui::Look::Width::AtMost});
    fix->addWidget(chkFix, 0, 0);
    fix->addWidget(txtFix, 0, 1);
    fix->addWidget(lblCol[1], 1, 0);
    fix->addWidget(cboCol[1], 1, 1);
    auto* note = new QLabel(QStringLiteral("For Fix Offset give -ve value for Left."), fraFix);
    note->setWordWrap(true);
    fix->addWidget(note, 2, 0, 1, 2);
    l->addWidget(fraFix);

    auto* columns = new QGridLayout;
    int row = 0;
    // Index 1 is skipped because that chooser is already placed inside fraFix, and a widget
    // belongs to one layout only.
    for (int k : {0, 2, 3, 4, 5, 6, 7, 8, 9}) {
        columns->addWidget(lblCol[size_t(k)], row, 0);
        columns->addWidget(cboCol[size_t(k)], row, 1);
        ++row;
    }
    l->addLayout(columns);

    chkBIF = ui::makeCheckBox(f, "chkBIF", QStringLiteral("BS/IS/FS"));
    chkBIF->setChecked(true);
    chkAppend = ui::makeCheckBox(f, "chkAppend", QStringLiteral("Append Data"));
    l->addWidget(chkBIF);
    l->addWidget(chkAppend);
    l->addStretch(1);
    auto* buttons = new QHBoxLayout;
    cmdImpExl = ui::makeButton(f, "cmdImpExl", QStringLiteral("Import"));
    cmdImpExl->setToolTip(
        QStringLiteral("It Imports the Data from EXCEL(but excel sheet must be open and data must be in format.)"));
    cmdCancel2 = ui::makeButton(f, "cmdCancel2", QStringLiteral("Cancel"));
    buttons->addWidget(cmdImpExl);
    buttons->addWidget(cmdCancel2);
    l->addLayout(buttons);

    // Matches the unchecked starting state of chkNgv and chkFix, whose handlers show these
    // widgets.
    fraFix->hide();
    txtFix->hide();
    connect(chkNgv, &QCheckBox::toggled, this, [this] { chkNgv_Click(); });
    connect(chkFix, &QCheckBox::toggled, this, [this] { chkFix_Click(); });
    connect(chkBIF, &QCheckBox::toggled, this, [this] { chkBIF_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdImpExl, &QPushButton::clicked, this, [this] { cmdImpExl_Click(); });
    connect(cmdCancel2, &QPushButton::clicked, this, [this] { cmdCancel2_Click(); });
    return f;
}

// These combo boxes are not editable, so a letter with no matching item leaves that chooser's
// selection unchanged.
void frmGrl::setChoosers(const std::array<QString, 10>& letters) {
    for (size_t k = 0; k < letters.size(); ++k) cboCol[k]->setCurrentText(letters[k]);
}

void frmGrl::cmdImport_Click() {
    fraImport->setVisible(!fraImport->isVisible());
    // The choosers start from the three-column layout whatever the layout box says.
    setChoosers(SheetImportChoices().cboCol);
}

// The one-column layout reads left and right from the sign of a single offset column. It therefore
// hides the three choosers 2 to 4 and shows fraFix, then resets every chooser to the defaults of
// the chosen layout.
void frmGrl::chkNgv_Click() {
    const bool one = chkNgv->isChecked();
    for (int k : {2, 3, 4}) {
        lblCol[size_t(k)]->setVisible(!one);
        cboCol[size_t(k)]->setVisible(!one);
    }
    fraFix->setVisible(one);
    SheetImportChoices c;
    if (one) c.setOneColumnLayout();
    setChoosers(c.cboCol);
}

// A fixed offset replaces the offset column: the value box takes the chooser's place.
void frmGrl::chkFix_Click() {
    const bool fixed = chkFix->isChecked();
    lblCol[1]->setVisible(!fixed);
    cboCol[1]->setVisible(!fixed);
    txtFix->setVisible(fixed);
}

// Only the choosers for BS, IS, FS and HI depend on this box. Chainage, RL and the offset choosers
// stay as they are.
void frmGrl::chkBIF_Click() {
    for (int k : {5, 6, 7, 8}) {
        lblCol[size_t(k)]->setVisible(chkBIF->isChecked());
        cboCol[size_t(k)]->setVisible(chkBIF->isChecked());
    }
}

void frmGrl::cmdCancel2_Click() { fraImport->hide(); }

// A cancelled dialog or an empty path changes nothing. The sheet names are read before the file
// name is shown, so a workbook that cannot be read leaves the previous file and sheet list in
// place.
void frmGrl::cmdSelect_Click() {
    ui::FileDialogOptions o;
    o.title = QStringLiteral("Select Field Book Workbook");
    o.filter = QStringLiteral("Excel Workbook (*.xlsx)|*.xlsx|All Files (*.*)|*.*");
    o.defaultExtension = QStringLiteral("xlsx");
    o.initialFolder = main_.projectFolder();
    const std::optional<QString> path = ui::dialogs().openFile(o);
    if (!path || path->isEmpty()) return;
    QStringList sheets;
    try {
        sheets = sheet::XlsxReader(*path).sheetNames();
    } catch (const vb::Error& e) {
        report(e.description());
        return;
    }
    txtFileName->setText(*path);
    cboSheet->clear();
    cboSheet->addItems(sheets);
}

// Copies all ten choosers, hidden ones included, into the import choices; importSheet works out
// which of them the layout flags use.
void frmGrl::cmdImpExl_Click() {
    // The sheet is read from a workbook file, chosen here when none is yet.
    if (txtFileName->text().isEmpty()) cmdSelect_Click();
    if (txtFileName->text().isEmpty()) return;
    SheetImportChoices c;
    for (size_t k = 0; k < c.cboCol.size(); ++k) c.cboCol[k] = cboCol[k]->currentText();
    c.chkNgv = chkNgv->isChecked();
    c.chkFix = chkFix->isChecked();
    c.txtFix = txtFix->text();
    c.chkBIF = chkBIF->isChecked();
    c.chkAppend = chkAppend->isChecked();
    QString message;
    bool read = false;
    {
        // The block ends the Working guard before any report, so the message appears after the
        // wait cursor and progress bar are gone.
        Working w(*this, true);
        try {
            const sheet::XlsxReader reader(txtFileName->text());
            // The sheet is imported into the book whose tab is in front. Its result becomes the
            // message shown after a successful import.
            message = unreadableMessage(importSheet(frontBook(), reader, cboSheet->currentText(), c));
            read = true;
        } catch (const vb::Error& e) {
            // A workbook that cannot be read leaves the book and the frame as they were.
            message = e.description();
        }
    }
    if (!read) {
        report(message);
        return;
    }
    // On success the frame closes and the front grid takes focus before the message is shown. On
    // failure the frame stays open for another try.
    fraImport->hide();
    MSFG[size_t(front())]->setFocus();
    report(message);
}

} // namespace levelbook
