// The editor's widgets, their binding to the editor's state, the window's load,
// the settings frame's handlers, the lock pictures and the list's keys.
#include "xsection/edit/SectionEditor.h"

#include "core/ChainageText.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "core/ProjectFields.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/GridView.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/ReadingGrid.h"
#include "xsection/edit/ChainageListKeys.h"
#include "xsection/edit/SectionCommands.h"
#include "xsection/edit/SectionRecord.h"
#include "xsection/edit/SettingsFrame.h"
#include "xsection/edit/TemplatePanelView.h"
#include "platform/widgets/WidgetEvents.h"
#include "platform/widgets/Controls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace edit {

namespace {

// The layout of a host place (made when the place has none).
QBoxLayout* placeLayout(QWidget* host) {
    // An existing box layout is reused. Otherwise the place gets a zero-margin vertical one.
    if (auto* l = qobject_cast<QBoxLayout*>(host->layout())) return l;
    auto* l = new QVBoxLayout(host);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

} // namespace

SectionEditor::SectionEditor(QWidget* parent, MainState& main, EditorHosts hosts)
    : QObject(parent), main_(main) {
    // The root and every part are made before the commands and state, because SectionCommands
    // binds to these widgets.
    root_ = new QWidget(parent);
    root_->setObjectName(QStringLiteral("SectionEditor"));
    env.projectFolder = main_.projectFolder();
    grid.setFontSize(9.75f);
    buildWidgets(hosts);
    bindWidgets();
    // The commands come after bindWidgets, because their bind chains onto handlers the grid
    // already has.
    commands = new SectionCommands(*this);
    Initl();
    // The views are refreshed last, so they show the state Initl left.
    CurSide = u'C';
    refreshMode();
    refreshLock();
    refreshLabels();
}

SectionEditor::~SectionEditor() {
    // The commands go first, taking their filters off the widgets still alive. Clearing the change
    // callbacks keeps notices from reaching widgets deleted below.
    delete commands;
    commands = nullptr;
    tpl.changed = nullptr;
    layers.changed = nullptr;
    list.changed = nullptr;
    // The widgets made here work on the editor's state: they go with it.
    for (const QPointer<QWidget>& w : parts_) delete w.data();
}

void SectionEditor::buildWidgets(EditorHosts hosts) {
    auto* own = new QGridLayout(root_);
    own->setContentsMargins(2, 2, 2, 2);
    // Every part is recorded in parts_ for deletion. It goes into the host's layout when a host is
    // given, or else into the editor's own grid at the given cell.
    auto place = [&](QWidget* part, QWidget* host, int row, int col, int rowSpan = 1, int colSpan = 1) {
        parts_ << part;
        if (host)
            placeLayout(host)->addWidget(part);
        else
            own->addWidget(part, row, col, rowSpan, colSpan);
    };

    // Chainage frame: the list, its buttons and the lock pictures.
    auto* chnButtons = new QWidget;
    auto* cl = new QVBoxLayout(chnButtons);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(2);
    imgLock = new QLabel(QStringLiteral("Locked"), chnButtons);
    imgLock->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    imgLock->setToolTip(QStringLiteral("The section is locked; click to unlock"));
    imgUnLock = new QLabel(QStringLiteral("Unlocked"), chnButtons);
    imgUnLock->setToolTip(QStringLiteral("Click to lock the section"));
    shpL = new QLabel(QStringLiteral("Layers"), chnButtons);
    shpL->setToolTip(QStringLiteral("Red: the chainage has a layer row"));
    shpL->setAutoFillBackground(true);
    cmdDel =
        ui::makeButton(chnButtons, {}, QStringLiteral("Del"), {.tip = QStringLiteral("Delete the Selected Chainage")});
    cmdRen =
        ui::makeButton(chnButtons, {}, QStringLiteral("Ren"), {.tip = QStringLiteral("Rename the selected chainage")});
    cmdRmvX = ui::makeButton(chnButtons, {}, QStringLiteral("Remove-X"),
                             {.tip = QStringLiteral("Remove the Duplex chainaes.")});
    cmdBtChn =
        ui::makeButton(chnButtons, {}, QStringLiteral("..."), {.tip = QStringLiteral("Insert Imaginery Chainage")});
    for (QWidget* w : {static_cast<QWidget*>(imgLock), static_cast<QWidget*>(imgUnLock), static_cast<QWidget*>(shpL),
                       static_cast<QWidget*>(cmdDel), static_cast<QWidget*>(cmdRen),
                       static_cast<QWidget*>(cmdRmvX), static_cast<QWidget*>(cmdBtChn)})
        cl->addWidget(w);
    cl->addStretch();
    // With a host list, the host's frame, or else the list itself, is what the mode switches on
    // and off.
    if (hosts.lstChn) {
        lstChn = hosts.lstChn;
        fChn = hosts.fChn ? hosts.fChn : lstChn;
        place(chnButtons, hosts.chainageButtons, 0, 0);
    } else {
        auto* chn = new QGroupBox(QStringLiteral("Chainages"));
        fChn = chn;
        auto* ch = new QHBoxLayout(chn);
        lstChn = new QListWidget(chn);
        lstChn->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lstChn->setMinimumWidth(90);
        ch->addWidget(lstChn, 1);
        ch->addWidget(chnButtons);
        place(chn, nullptr, 0, 0, 3, 1);
    }
    lstChn->setObjectName(QStringLiteral("lstChn"));
    // The editor's list gives the widget its entries in its own order: the
    // widget sorting by itself would put another chainage under a row.
    lstChn->setSortingEnabled(false);
    lstChn->setFont(chainageListFont());

    // Grid part: chainage box, grid, datum.
    auto* gp = new QWidget;
    auto* gl = new QVBoxLayout(gp);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(3);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Chainage:"), gp));
    txtChn = new QLineEdit(gp);
    txtChn->setObjectName(QStringLiteral("txtChn"));
    txtChn->setMaximumWidth(110);
    top->addWidget(txtChn);
    lblTipLabel = new QLabel(gp);
    lblTipLabel->setStyleSheet(QStringLiteral("color: darkblue"));
    top->addWidget(lblTipLabel, 1);
    top->addWidget(new QLabel(QStringLiteral("Datum:"), gp));
    txtDtm = new QLineEdit(gp);
    txtDtm->setObjectName(QStringLiteral("txtDtm"));
    txtDtm->setMaximumWidth(60);
    top->addWidget(txtDtm);
    gl->addLayout(top);
    MSFG = new ui::GridView(grid, gp);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setMinimumSize(320, 120);
    MSFG->setStretchColumns(true);   // the columns share the room the grid is given
    gl->addWidget(MSFG, 1);

    // The settings frame's controls.
    fraSet = new SettingsFrame(main_, tpl, opts, nullptr, hosts.cboRound, hosts.cboKmDgt, hosts.cmdOK);
    parts_ << fraSet;
    if (hosts.settingsFrame) {
        placeLayout(hosts.settingsFrame)->addWidget(fraSet);
        settingsFrame = hosts.fraSet ? hosts.fraSet : hosts.settingsFrame;
    } else {
        gl->addWidget(fraSet, 1);
        settingsFrame = fraSet;
        // In the editor's own layout the settings stay hidden until asked for.
        fraSet->hide();
    }

    // Button bars: New and Edit; the edit bar; the row buttons.
    cmdNew = ui::makeButton(nullptr, {}, QStringLiteral("&New"));
    cmdEdit = ui::makeButton(nullptr, {}, QStringLiteral("&Edit"));
    parts_ << cmdNew << cmdEdit;
    // Given a host bar, New goes at position 0 and Edit at position 1 of that bar.
    if (hosts.f1 && hosts.addToF1) {
        f1 = hosts.f1;
        hosts.addToF1(cmdNew, 0);
        hosts.addToF1(cmdEdit, 1);
    } else {
        f1 = new QWidget;
        auto* b1 = new QHBoxLayout(f1);
        b1->setContentsMargins(0, 0, 0, 0);
        b1->addWidget(cmdNew);
        b1->addWidget(cmdEdit);
    }
    f2 = new QWidget;
    // In a narrow place the edit bar takes two rows.
    auto* b2 = new QGridLayout(f2);
    b2->setContentsMargins(0, 0, 0, 0);
    b2->setSpacing(2);
    cmdChk = ui::makeButton(f2, {}, QStringLiteral("&Check"));
    cmdCal = ui::makeButton(f2, {}, QStringLiteral("Cal"));
    cmdSave = ui::makeButton(f2, {}, QStringLiteral("&Save"));
    cmdClr = ui::makeButton(f2, {}, QStringLiteral("Clear"), {.tip = QStringLiteral("Clears the inserted rows.")});
    cmdCancel = ui::makeButton(f2, {}, QStringLiteral("C&ancel"));
    const bool narrow = hosts.editBars != nullptr;
    int at = 0;
    for (QPushButton* b : {cmdChk, cmdCal, cmdSave, cmdClr, cmdCancel}) {
        // With narrow, five buttons fall into rows of three: Check, Cal and Save fill row 0, and
        // Clear and Cancel take columns 0 and 1 of row 1. Otherwise all five sit in row 0, columns
        // 0 to 4.
        b2->addWidget(b, narrow ? at / 3 : 0, narrow ? at % 3 : at);
        ++at;
    }
    f3 = new QWidget;
    auto* b3 = new QHBoxLayout(f3);
    b3->setContentsMargins(0, 0, 0, 0);
    cmdAddRow =
        ui::makeButton(f3, {}, QStringLiteral("+ Ro&w"), {.tip = QStringLiteral("Add row before the current row")});
    cmdDelRow = ui::makeButton(f3, {}, QStringLiteral("- R&ow"), {.tip = QStringLiteral("Delete current row")});
    b3->addWidget(cmdAddRow);
    b3->addWidget(cmdDelRow);
    cmdLayer = ui::makeButton(gp, {}, QStringLiteral("Layer"));
    cmdShifting = ui::makeButton(gp, {}, QStringLiteral("Shift"));
    auto* bars = new QHBoxLayout;
    if (!hosts.f1) bars->addWidget(f1);
    if (hosts.editBars) {
        auto* eb = new QWidget;
        auto* ebl = new QVBoxLayout(eb);
        ebl->setContentsMargins(0, 0, 0, 0);
        auto* row1 = new QHBoxLayout;
        row1->addWidget(f2);
        auto* row2 = new QHBoxLayout;
        row2->addWidget(f3);
        ebl->addLayout(row1);
        ebl->addLayout(row2);
        // Shift and Layer show outside edit mode too, switched off there.
        auto* shift = new QWidget;
        auto* row3 = new QHBoxLayout(shift);
        row3->setContentsMargins(0, 0, 0, 0);
        row3->addWidget(cmdShifting);
        row3->addWidget(cmdLayer);
        if (hosts.shiftBar) place(shift, hosts.shiftBar, 0, 0);
        else ebl->addWidget(shift);
        place(eb, hosts.editBars, 0, 0);
        // The whole host place is shown and hidden by refreshMode instead of f2 and f3.
        editBarsPlace_ = hosts.editBars;
    } else {
        bars->addWidget(f2);
        bars->addStretch();
        bars->addWidget(f3);
        bars->addWidget(cmdShifting);
        bars->addWidget(cmdLayer);
    }
    gl->addLayout(bars);
    place(gp, hosts.grid, 0, 1, 2, 1);

    // Area frame.
    auto* area = new QGroupBox(QStringLiteral("Area"));
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* al = new QGridLayout(area);
    al->setSpacing(2);
    al->setContentsMargins(4, 2, 4, 2);
    al->addWidget(new QLabel(QStringLiteral("Left"), area), 0, 1);
    al->addWidget(new QLabel(QStringLiteral("Right"), area), 0, 2);
    al->addWidget(new QLabel(QStringLiteral("Total"), area), 0, 3);
    // The rows of cells must keep the order of rowNames, which is Filling, Cutting, Gutter.
    QLabel** cells[3][3] = {{&lblFL, &lblFR, &lblFT}, {&lblCL, &lblCR, &lblCT}, {&lblGL, &lblGR, &lblGT}};
    static const char* rowNames[3] = {"Filling", "Cutting", "Gutter"};
    for (int r = 0; r < 3; ++r) {
        al->addWidget(new QLabel(QString::fromLatin1(rowNames[r]), area), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto* l = new QLabel(QStringLiteral("--"), area);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            // Labels are narrower inside a host area frame.
            l->setMinimumWidth(hosts.areaFrame ? 44 : 60);
            l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            *cells[r][c] = l;
            al->addWidget(l, r + 1, c + 1);
        }
    }
    place(area, hosts.areaFrame, 2, 1);

    // Template panel.
    panel = new TemplatePanelView(tpl, nullptr, hosts.templatePanel != nullptr);
    place(panel, hosts.templatePanel, 0, 2, 3, 1);

    // Batch frame (the Start button; the batch options are the batch run's).
    auto* batch = new QWidget;
    auto* bl = new QHBoxLayout(batch);
    bl->setContentsMargins(0, 0, 0, 0);
    cmdStart = ui::makeButton(batch, {}, QStringLiteral("&Start"), {.tip = QStringLiteral("To Start the Process.")});
    cmdCancel1 = ui::makeButton(batch, {}, QStringLiteral("&Cancel"));
    bl->addWidget(cmdStart);
    bl->addWidget(cmdCancel1);
    bl->addStretch();
    parts_ << batch;
    if (hosts.batchFrame) {
        placeLayout(hosts.batchFrame)->addWidget(batch);
        // ff5 is the host's own frame when one is given, and it stays hidden until showBatchFrame.
        ff5 = hosts.ff5 ? hosts.ff5 : hosts.batchFrame;
    } else {
        auto* frame = new QGroupBox(QStringLiteral("Automatic Calculations:"));
        (new QVBoxLayout(frame))->addWidget(batch);
        own->addWidget(frame, 3, 1);
        ff5 = frame;
    }
    ff5->hide();
    // FMain may be null, and every use checks it.
    FMain = hosts.scaleFrame;
    offInEdit = hosts.offInEdit;
    own->setColumnStretch(1, 1);
    own->setRowStretch(0, 1);
    parts_ << root_;
    // Every part in the main window's places: the editor's own widget stays out of sight.
    if (own->count() == 0) root_->hide();
}

void SectionEditor::bindWidgets() {
    // The change callback does nothing during syncing_. The chainage and datum boxes are written
    // only when their text differs, so a value typed into a box does not reset it. Any other
    // control refreshes the panel.
    tpl.changed = [this](const char* control, int) {
        if (syncing_) return;
        const QString c = QString::fromLatin1(control);
        if (c == u"txtChn") {
            if (txtChn->text() != tpl.txtChn) txtChn->setText(tpl.txtChn);
            return;
        }
        if (c == u"txtDtm") {
            if (txtDtm->text() != tpl.txtDtm) txtDtm->setText(tpl.txtDtm);
            return;
        }
        if (panel) panel->refresh();
    };
    list.changed = [this] { refreshList(); };
    panel->chkWCClicked = [this] { chkWC_Click(); };
    // textEdited fires on user edits only, not on setText, so the value pushed into tpl does not
    // echo back.
    connect(txtChn, &QLineEdit::textEdited, this, [this](const QString& t) { tpl.setText(tpl.txtChn, t, "txtChn"); });
    connect(txtDtm, &QLineEdit::textEdited, this, [this](const QString& t) { tpl.setTxtDtm(t); });

    // The widget's selection is copied into the list. When the widget's current row differs from
    // the list's, setCurrent runs and the same selection is applied again, so the selection the
    // user made is the one kept.
    connect(lstChn, &QListWidget::itemSelectionChanged, this, [this] {
        if (syncing_) return;
        syncing_ = true;
        QList<int> sel;
        for (int i = 0; i < lstChn->count(); ++i)
            if (lstChn->item(i)->isSelected()) sel << i;
        const int cur = lstChn->currentRow();
        list.setSelection(sel);
        syncing_ = false;
        if (cur != list.current()) {
            syncing_ = true;
            const QList<int> keep = sel;
            list.setCurrent(cur);
            list.setSelection(keep);
            syncing_ = false;
        }
    });
    connect(lstChn, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncing_) return;
        syncing_ = true;
        const QList<int> keep = list.selectedPositions();
        // The earlier selection is put back after the current row moves, unless there was none.
        list.setCurrent(row);
        if (!keep.isEmpty()) list.setSelection(keep);
        syncing_ = false;
    });
    connect(lstChn, &QListWidget::itemDoubleClicked, this, [this] { DoubleClick(); });
    // Items put into the list widget by others become the list's items.
    connect(lstChn, &QObject::destroyed, this, [this] { listGone_ = true; });
    auto pull = [this] {
        // Only a real change of texts is taken into the list. refreshList then runs with syncing_
        // cleared, so it rewrites the widget.
        if (syncing_ || listGone_) return;
        QStringList items;
        for (int i = 0; i < lstChn->count(); ++i) items << lstChn->item(i)->text();
        if (items == list.items()) return;
        syncing_ = true;
        list.setItems(items);
        syncing_ = false;
        refreshList();   // and the widget shows them in the list's order
    };
    connect(lstChn->model(), &QAbstractItemModel::rowsInserted, this, pull);
    connect(lstChn->model(), &QAbstractItemModel::rowsRemoved, this, pull);
    ui::WidgetEvents* le = ui::WidgetEvents::on(lstChn);
    le->keyDown = [this](int& k, int s) { lstChn_KeyDown(k, s); };
    le->keyPress = [this](int& k) { lstChn_KeyPress(k); };

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    ui::WidgetEvents::on(cmdEdit)->mouseUp = [this](int b) { cmdEdit_MouseUp(b); };
    connect(cmdChk, &QPushButton::clicked, this, [this] { cmdChk_Click(); });
    connect(cmdCal, &QPushButton::clicked, this, [this] { cmdCal_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClr, &QPushButton::clicked, this, [this] { cmdClr_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Escape falls to Cancel unless the grid's wantsKey claims it first.
    cmdCancel->setShortcut(Qt::Key_Escape);
    connect(cmdAddRow, &QPushButton::clicked, this, [this] { cmdAddRow_Click(); });
    connect(cmdDelRow, &QPushButton::clicked, this, [this] { cmdDelRow_Click(); });
    connect(cmdLayer, &QPushButton::clicked, this, [this] { cmdLayer_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdRen, &QPushButton::clicked, this, [this] { cmdRen_Click(); });
    connect(cmdRmvX, &QPushButton::clicked, this, [this] { cmdRmvX_Click(); });
    ui::WidgetEvents::on(cmdRmvX)->keyPress = [this](int& k) { cmdRmvX_KeyPress(k); };
    connect(cmdBtChn, &QPushButton::clicked, this, [this] { cmdBtChn_Click(); });
    ui::WidgetEvents::on(cmdStart)->keyPress = [this](int& k) { cmdStart_KeyPress(k); };
    connect(cmdCancel1, &QPushButton::clicked, this, [this] { cmdCancel1_Click(); });
    ui::WidgetEvents::on(imgLock)->click = [this] { imgLock_Click(); };
    ui::WidgetEvents::on(imgUnLock)->click = [this] { imgUnLock_Click(); };

    fraSet->okClicked = [this] { cmdOK_Click(); };
    fraSet->okKeyPress = [this](int& k) { cmdOK_KeyPress(k); };
    fraSet->colorClicked = [this] { cmdcolor_Click(); };
    fraSet->fldClicked = [this] { chkFLD_Click(); };
    fraSet->gldClicked = [this] { chkGLD_Click(); };
    fraSet->colLostFocus = [this](int i) { txtCol_LostFocus(i); };
    fraSet->spinChanged = [this](int i, int v) { UpDn_Change(i, v); };
}

void SectionEditor::Form_Load() {
    env.projectFolder = main_.projectFolder();
    const MainSettings& s = main_.settings();
    tpl.chkMirrorClick();
    if (s.hasGutterSlope) tpl.setText(tpl.txtGSlp[0], s.gutterSlope, "txtGSlp", 0);
    Dsb();
    // RndStep is the numeric value of the rounding text.
    RndStep = float(vb::Val(tpl.cboRound));
    // The list must be filled before the kilometre digits, which are taken from its items.
    fillList();
    // The project's kilometre digits: its stored chainages tell them, the
    // setting kept in tSet.ini decides for a project without chainages.
    main_.setKmDigitText(QString::number(core::projectKmDigits(list.items(), int(vb::Val(s.kmDigits)))));
    main_.settings().kmDigits = main_.kmDigitText();
    CQty();
    tpl.optWLRClick();
    fraSet->refresh();
}

void SectionEditor::fillList() {
    QStringList items;
    try {
        if (MdlRoad::PrjOpen())
            for (const QString& chn : store::sectionChainages(MdlRoad::DbRoad))
                if (!chn.isEmpty()) items << chn;
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
    list.setItems(items);
    // The last chainage is the current one.
    if (list.count() > 0) list.setCurrent(list.count() - 1);
}

// ---- views ------------------------------------------------------------------------------------------

void SectionEditor::refreshLabels() {
    lblFL->setText(labels.lblFL);
    lblFR->setText(labels.lblFR);
    lblFT->setText(labels.lblFT);
    lblCL->setText(labels.lblCL);
    lblCR->setText(labels.lblCR);
    lblCT->setText(labels.lblCT);
    lblGL->setText(labels.lblGL);
    lblGR->setText(labels.lblGR);
    lblGT->setText(labels.lblGT);
    lblTipLabel->setText(lblTip);
    lblTipLabel->setVisible(!lblTip.isEmpty());
    QPalette p = shpL->palette();
    p.setColor(QPalette::Window, layerRow ? Qt::red : Qt::white);
    shpL->setPalette(p);
}

SectionEditor::OnScreen SectionEditor::onScreen() const {
    OnScreen s{.grid = grid, .tpl = tpl};
    // The copy carries no change callback, so restoring it calls no widget.
    s.tpl.changed = nullptr;   // a copy of the values: it tells no widget
    std::copy(std::begin(layers.rows), std::end(layers.rows), std::begin(s.layerRows));
    s.cboShldSlp = layers.cboShldSlp;
    s.chkArea = layers.chkArea;
    s.SldSlp = layers.SldSlp;
    s.labels = labels;
    s.unSaved = env.unSaved;
    return s;
}

void SectionEditor::showAgain(const OnScreen& s) {
    grid = s.grid;
    const auto tell = tpl.changed;
    tpl = s.tpl;
    // Assigning the saved copy would clear the callback, so the live one is put back.
    tpl.changed = tell;
    std::copy(std::begin(s.layerRows), std::end(s.layerRows), std::begin(layers.rows));
    layers.cboShldSlp = s.cboShldSlp;
    layers.chkArea = s.chkArea;
    layers.SldSlp = s.SldSlp;
    if (layers.changed)
        for (int k = 0; k < design::LayerPanel::RowCount; ++k) layers.changed("row", k);
    labels = s.labels;
    env.unSaved = s.unSaved;
    // The widgets follow the values, as after a load.
    txtChn->setText(tpl.txtChn);
    txtDtm->setText(tpl.txtDtm);
    panel->refresh();
    refreshLabels();
}

void SectionEditor::refreshList() {
    if (syncing_ || listGone_) return;
    syncing_ = true;
    // The widget is cleared and refilled only when its texts differ from the list's, which keeps
    // its scroll otherwise.
    bool same = lstChn->count() == list.count();
    for (int i = 0; same && i < list.count(); ++i) same = lstChn->item(i)->text() == list.item(i);
    if (!same) {
        lstChn->clear();
        lstChn->addItems(list.items());
    }
    // NoUpdate moves the current row without changing the selection. The selection is then copied
    // item by item from the list.
    lstChn->setCurrentRow(list.current(), QItemSelectionModel::NoUpdate);
    for (int i = 0; i < lstChn->count(); ++i) lstChn->item(i)->setSelected(list.isSelected(i));
    // With no current entry, nothing is scrolled.
    if (list.current() >= 0) lstChn->scrollToItem(lstChn->item(list.current()));
    syncing_ = false;
}

void SectionEditor::refreshMode() {
    try {
        // The buttons outside edit mode, and the edit bars: in a main window's
        // place, that place is shown and hidden whole.
        const QList<QWidget*> viewBars{f1};
        const QList<QWidget*> editBars = editBarsPlace_ ? QList<QWidget*>{editBarsPlace_} : QList<QWidget*>{f2, f3};
        // A control of the mode left that holds the focus would pass it on
        // to the next in the tab order as it is hidden or switched off, and a
        // scrolled body scrolls to show that one: the form would move under
        // the pointer. It lets the focus go first; the control of the mode
        // entered takes it below.
        QWidget* const focused = QApplication::focusWidget();
        bool focusLeft = false;
        // The controls of the mode being left are checked for the focus. In edit mode these are
        // the list and its frame, and outside it the panel, the chainage box, Shift and Layer.
        QList<QWidget*> leaving = EdtMode ? viewBars : editBars;
        if (EdtMode)
            leaving << lstChn << fChn;
        else
            leaving << panel << txtChn << cmdShifting << cmdLayer;
        for (QWidget* w : leaving)
            if (focused && (focused == w || w->isAncestorOf(focused))) {
                focused->clearFocus();
                focusLeft = true;
                break;
            }
        // The bars of the mode left go first and give their room back up to
        // the window: showing a widget lays out its ancestors at once, and
        // with the old bars still counted the window would grow.
        for (QWidget* bar : EdtMode ? viewBars : editBars) {
            if (bar->isHidden()) continue;
            bar->hide();
            for (QWidget* w = bar->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) w->updateGeometry();
        }
        // Every bar is then set to its mode, including the bars already hidden above.
        for (QWidget* bar : viewBars) bar->setVisible(!EdtMode);
        for (QWidget* bar : editBars) bar->setVisible(EdtMode);
        panel->setEditable(EdtMode);
        txtChn->setEnabled(EdtMode);
        cmdShifting->setEnabled(EdtMode);
        // Layer also needs a layer window to open.
        cmdLayer->setEnabled(EdtMode && bool(openLayerWindow));
        lstChn->setEnabled(!EdtMode);
        fChn->setEnabled(!EdtMode);
        // The focus is placed only if it was taken from a leaving control. Entering edit mode
        // gives it to the grid, and leaving gives it to the list while the window is shown.
        if (focusLeft) {
            if (EdtMode)
                focusGrid();
            else if (root_->window()->isVisible())
                lstChn->setFocus();
        }
        // Menus go off in edit mode and come back as they were.
        if (EdtMode && offState_.isEmpty()) {
            for (QAction* a : offInEdit) {
                offState_ << a->isEnabled();
                a->setEnabled(false);
            }
        } else if (!EdtMode && !offState_.isEmpty()) {
            for (qsizetype i = 0; i < offInEdit.size(); ++i) offInEdit[i]->setEnabled(offState_[i]);
            offState_.clear();
        }
        main_.setSectionBeingEdited(EdtMode);
        if (editModeChanged) editModeChanged(EdtMode);
    } catch (const vb::Error& e) {
        showError(EdtMode ? "OrvaneMain-Enable-" : "OrvaneMain-Disable-", e.description());
    }
}

void SectionEditor::refreshLock() {
    imgLock->setVisible(locked);
    imgUnLock->setVisible(!locked);
}

void SectionEditor::focusGrid() {
    if (root_->window()->isVisible() && MSFG->isVisible() && MSFG->isEnabled()) MSFG->setFocus();
}

int SectionEditor::kmDigits() const {
    const int n = main_.kmDigits();
    // A project without kilometre digits is treated as having 2.
    return n < 1 ? 2 : n;
}

QString SectionEditor::tag(const char* where) const {
    // With where "OrvaneMain-" and ErrLoc 12, this gives "OrvaneMain-12, ".
    return QString::fromLatin1(where) + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ");
}

void SectionEditor::showError(const char* where, const QString& description) const {
    ui::MsgBox(tag(where) + description);
}

// ---- settings frame -------------------------------------------------------------------------------

void SectionEditor::mnuSettings_Click() {
    try {
        fraSet->refresh();
        settingsFrame->show();
        // The settings take the place of the scale frame and the grid.
        if (FMain) FMain->hide();
        MSFG->hide();
        if (root_->window()->isVisible()) fraSet->cmdOK->setFocus();
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::cmdOK_Click() {
    settingsFrame->hide();
    if (FMain) FMain->show();
    MSFG->show();
    cmdAddRow->setVisible(true);
    cmdDelRow->setVisible(true);
    // RndStep is read again, because the rounding may have been changed in the settings.
    RndStep = float(vb::Val(tpl.cboRound));
}

void SectionEditor::cmdOK_KeyPress(int& keyAscii) {
    // Ctrl+G on OK reveals the alignment controls, which otherwise stay hidden.
    if (keyAscii != ui::key::CtrlG) return;
    opts.alignmentShown = true;
    fraSet->lblFillTxt->show();
    fraSet->txtFillTxt->show();
    fraSet->chkDist->show();
    fraSet->txtDist->show();
    fraSet->refresh();
}

void SectionEditor::cmdcolor_Click() {
    try {
        // All seven spinners are set to 256, which UpDn_Change stores as ByLayer.
        for (int i = 0; i < 7; ++i) fraSet->UpDn[i]->setValue(256);
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::UpDn_Change(int i, int value) {
    try {
        // 256 is stored as "ByLayer", 0 as "ByBlock", and any other value as its number, so 7
        // becomes "7".
        main_.settings().txtCol[size_t(i)] = value == 256 ? QStringLiteral("ByLayer")
                                             : value == 0 ? QStringLiteral("ByBlock")
                                                          : QString::number(value);
        fraSet->refresh();
    } catch (const vb::Error& e) {
        showError("OrvaneMain-DpDn-", e.description());
    }
}

void SectionEditor::txtCol_LostFocus(int i) {
    QString& col = main_.settings().txtCol[size_t(i)];
    const QString message = QStringLiteral("Color Number is Between 0 to 256 Only!!");
    // A colour above 256 or below 0 is reported and reset to ByLayer.
    if (vb::Val(col) > 256) {
        ui::MsgBox(message);
        col = QStringLiteral("ByLayer");
    }
    if (vb::Val(col) < 0) {
        ui::MsgBox(message);
        col = QStringLiteral("ByLayer");
    }
    fraSet->refresh();
}

void SectionEditor::chkFLD_Click() {
    MainSettings& s = main_.settings();
    // FLD and GLD are kept exclusive, so switching one on switches the other off.
    if (s.chkFLD) s.chkGLD = false;
    fraSet->refresh();
}

void SectionEditor::chkGLD_Click() {
    MainSettings& s = main_.settings();
    if (s.chkGLD) s.chkFLD = false;
    fraSet->refresh();
}

void SectionEditor::chkWC_Click() {
    try {
        panel->refresh();
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::cmdLayer_Click() {
    try {
        // Nothing is read back unless the window was opened and reports success.
        if (!openLayerWindow) return;
        const QString chn = tpl.txtChn;
        if (!openLayerWindow(chn)) return;
        // The window wrote the chainage's layer row: the record takes it.
        layerRow = showLayers(layers, store::readRow(MdlRoad::DbRoad, fld::NLay::chn, chn));
        refreshLabels();
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

// The batch frame is shown on request and hidden again by its Cancel.
void SectionEditor::showBatchFrame() { ff5->show(); }

// ---- lock pictures and the list's keys ----------------------------------------------------------

void SectionEditor::imgLock_Click() { setLock(false); }

void SectionEditor::imgUnLock_Click() {
    if (EdtMode) {
        ui::MsgBox(QStringLiteral("1st Save or Cancel the Chainage being edited..."));
        return;
    }
    // The lock is stored on the section as loaded; a load that did not load
    // it (not found, a failure, the question answered No) locks nothing.
    if (!DoubleClick()) return;
    setLock(true);
}

// Stores the lock of the chainage shown in the editor (never whichever row the
// shared recordset happens to be on); locked sections show red readings.
void SectionEditor::setLock(bool lock) {
    if (EdtMode) {
        ui::MsgBox(QStringLiteral("1st Save or Cancel the Chainage being edited..."));
        return;
    }
    try {
        db::Database& db = MdlRoad::DbRoad;
        // A chainage not yet stored cannot carry a lock.
        if (!store::hasSection(db, tpl.txtChn)) {
            ui::MsgBox(QStringLiteral("1st Save this Chainage..."));
            return;
        }
        // The row sets only Lok, and every row of the chainage is updated in one transaction.
        store::Row row(fld::LSect::def);
        row.set(fld::LSect::Lok, lock);
        db::Transaction tx(db);
        store::updateRows(db, row, fld::LSect::chn, tpl.txtChn);
        tx.Commit();
        // locked and the grid colour change only after the commit, so a failure leaves them as
        // they were.
        locked = lock;
        grid.setGridForeColour(lock ? vb::vbRed : vb::vbBlack);
        refreshLock();
    } catch (const vb::Error& e) {
        showError("OrvaneMain-", e.description());
    }
}

void SectionEditor::lstChn_KeyDown(int& keyCode, int) {
    // The key is zeroed so the list does not act on it too.
    if (keyCode == ui::key::Delete) {
        cmdDel_Click();
        keyCode = 0;
    } else if (keyCode == ui::key::F2) {
        cmdRen_Click();
        keyCode = 0;
    }
}

void SectionEditor::lstChn_KeyPress(int& keyAscii) {
    // Return loads the chainage, D deletes, R renames and G fills the datum, all in either case.
    switch (keyAscii) {
    case ui::key::Return:
        DoubleClick();
        break;
    case 'd':
    case 'D':
        cmdDel_Click();
        break;
    case 'r':
    case 'R':
        cmdRen_Click();
        break;
    case 'g':
    case 'G':
        // The section's lowest whole level; with no positive level, the datum
        // the datum search gives an empty section.
        if (MinRL >= 31999)
            design.FndDtm();
        else
            tpl.setTxtDtm(QString::number(MinRL));
        break;
    default:
        // Any other key is left for the list, such as typing to find an entry.
        return;
    }
    // A key handled here is zeroed so it goes no further.
    keyAscii = 0;
}

} // namespace edit
