/*
 * Builds and drives the project chooser: a recent-projects grid, a folder tree over a
 * QFileSystemModel, a path box with a status line, and the buttons. Every way of choosing a folder
 * (a grid row, the tree, Browse, typing) ends in txtPath, and fromRecent_ records whether the grid
 * supplied it; showStatus then reports what that path holds. cmdOK_Click checks the path, opens
 * the project, copies the drawing templates, records the project as current and recent, then hides
 * the chooser and shows the main window. While opening_ is set, closeEvent does not end the
 * program.
 */
#include "shell/frmOpen.h"

#include "core/MdlRoad.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/GridView.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "shell/AppInfo.h"
#include "shell/ProjectFiles.h"
#include "shell/Shell.h"
#include "shell/frmNew.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

using MdlRoad::ErrLoc;

frmOpen::frmOpen(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmOpen");
    setWindowTitle(shell::productName() + " - Open Project");

    auto* recentBox = new QGroupBox("Recent Projects", this);
    auto* recentLayout = new QVBoxLayout(recentBox);
    grdRecent = new ui::GridView(recentBox);
    grdRecent->setObjectName("grdRecent");
    ui::GridModel& m = grdRecent->model();
    // Row 0 is the fixed header and column 0 the fixed numbering column, so data rows start at 1.
    // Two rows leave one blank data row even when the list is empty.
    m.setCols(3);
    m.setRows(2);
    m.setFixedRows(1);
    m.setFixedCols(1);
    m.setText(0, 0, "No.");
    m.setText(0, 1, "Project Folder");
    m.setText(0, 2, "Last Opened");
    m.setColWidth(0, 600);
    m.setColWidth(1, 5100);
    m.setColWidth(2, 2100);
    // The three columns stay whole; on a narrow screen the folders give up their room.
    grdRecent->setMinimumWidth(grdRecent->sizeHint().width());
    recentLayout->addWidget(grdRecent);

    auto* treeBox = new QGroupBox("Folders", this);
    auto* treeLayout = new QVBoxLayout(treeBox);
    fsModel_ = new QFileSystemModel(this);
    // Only folders and drives are listed, without the . and .. entries.
    fsModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    dirTree = new QTreeView(treeBox);
    dirTree->setObjectName("dirTree");
    dirTree->setModel(fsModel_);
    // Only the name column is shown; every other column of the file-system model is hidden.
    for (int c = 1; c < fsModel_->columnCount(); ++c) dirTree->hideColumn(c);
    dirTree->header()->hide();
    treeLayout->addWidget(dirTree);

    txtPath = new QLineEdit(this);
    txtPath->setObjectName("txtPath");
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    cmdBrowse = new QPushButton("&Browse...", this);
    cmdOK = new QPushButton("&Open", this);
    cmdOK->setDefault(true);
    cmdNew = new QPushButton("&New Project...", this);
    cmdDefault = new QPushButton("Set as &Default Folder", this);
    cmdExit = new QPushButton("E&xit", this);

    auto* box = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    lists->addWidget(recentBox, 3);
    lists->addWidget(treeBox, 2);
    box->addLayout(lists, 1);
    auto* pathRow = new QHBoxLayout;
    auto* pathLabel = new QLabel("Project &Folder:", this);
    pathLabel->setBuddy(txtPath);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(txtPath, 1);
    pathRow->addWidget(cmdBrowse);
    box->addLayout(pathRow);
    box->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDefault);
    buttons->addStretch(1);
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    box->addLayout(buttons);
    resize(ui::withinScreen(this, QSize(980, 560)));

    grdRecent->onClick = [this] { selectRecent(grdRecent->model().row()); };
    // The folder opens only when fromRecent_ is set, which selectRecent does for a valid data row;
    // the header row leaves the flag as it was.
    grdRecent->onDblClick = [this] {
        selectRecent(grdRecent->model().row());
        if (fromRecent_) cmdOK_Click();
    };
    grdRecent->onKeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::key::Return) {
            keyCode = 0;
            selectRecent(grdRecent->model().row());
            if (fromRecent_) cmdOK_Click();
        } else if (keyCode == ui::key::Delete) {
            // Delete takes the entry out of the list (the folder stays).
            keyCode = 0;
            const int row = grdRecent->model().row();
            // Grid rows are 1-based over recent_: row 3 is recent_[2]. With an empty list, size 0
            // rejects the blank row 1, so nothing is removed.
            if (row >= 1 && row <= recent_.size()) {
                recent_.removeAt(row - 1);
                // A failed save is reported, but the entry stays out of recent_ and the grid is
                // still redrawn without it.
                try {
                    shell::saveRecent(shell::recentListPath(), recent_);
                } catch (const vb::Error& e) {
                    ui::MsgBox(e.description());
                }
                fillGrid();
            }
        }
    };
    connect(dirTree, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { selectFolder(fsModel_->filePath(index)); });
    // Enter in the path box opens, as the Open button does.
    connect(txtPath, &QLineEdit::returnPressed, this, [this] { cmdOK_Click(); });
    // Qt emits textEdited only for the user's own typing, not for setText. Fills from selectRecent
    // or selectFolder therefore keep the flag those methods set.
    connect(txtPath, &QLineEdit::textEdited, this, [this] {
        fromRecent_ = false;
        showStatus();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // This runs last, once every widget and connection exists, because it fills the grid, the path
    // and the status.
    refresh();
}

void frmOpen::refresh() {
    try {
        // An unreadable recent list is treated as empty, so the chooser falls back to the default
        // road path.
        recent_ = shell::loadRecent(shell::recentListPath());
    } catch (const vb::Error&) {
        recent_.clear();
    }
    fillGrid();
    // The most recent project is chosen; without one, the default road path.
    if (!recent_.isEmpty()) {
        // (1, 1) is the first data row in its Project Folder column.
        grdRecent->model().setCurrent(1, 1);
        selectRecent(1);
    } else {
        const QString road = shell::defaultRoadPath();
        // The default folder is created if it is missing, so the tree can find it and the status
        // shows no missing-folder message.
        QDir().mkpath(road);
        txtPath->setText(road);
        fromRecent_ = false;
    }
    showInTree(txtPath->text());
    showStatus();
}

void frmOpen::showInTree(const QString& folder) {
    // The tree starts at the user's home folder, or at the top of the file
    // system for a folder outside it, with the folder chosen and in view.
    const QString path = QDir::cleanPath(folder);
    const QString home = QDir::cleanPath(QDir::homePath());
    // Home with its trailing separator is compared, so a sibling such as /home/user2 does not
    // count as inside /home/user.
    const bool inHome = path == home || path.startsWith(files::withSeparator(home));
    const QString top = inHome ? home : QDir::rootPath();
    fsModel_->setRootPath(top);
    dirTree->setRootIndex(fsModel_->index(top));
    const QModelIndex index = fsModel_->index(path);
    // A folder the model cannot find gives an invalid index, and the tree is left without a
    // current item.
    if (index.isValid()) {
        dirTree->setCurrentIndex(index);
        dirTree->scrollTo(index);
    }
}

void frmOpen::fillGrid() {
    ui::GridModel& m = grdRecent->model();
    ui::HiddenGrid hidden(m);
    // Three recent projects give 4 rows (header plus 3); none gives 2 rows.
    m.setRows(std::max<int>(2, int(recent_.size()) + 1));
    // Row 1 is blanked first, so an emptied list does not keep the text of the entry just removed.
    for (int c = 0; c < 3; ++c) m.setText(1, c, "");
    for (int i = 0; i < recent_.size(); ++i) {
        m.setText(i + 1, 0, QString::number(i + 1));
        m.setText(i + 1, 1, recent_.at(i).folder);
        m.setText(i + 1, 2, recent_.at(i).opened);
    }
}

void frmOpen::selectRecent(int row) {
    if (row < 1 || row > recent_.size()) return;
    txtPath->setText(recent_.at(row - 1).folder);
    fromRecent_ = true;
    showStatus();
}

void frmOpen::selectFolder(const QString& folder) {
    if (folder.isEmpty()) return;
    // Tree folders get a trailing separator, the same form cmdOK_Click writes back into txtPath.
    txtPath->setText(files::withSeparator(folder));
    fromRecent_ = false;
    showStatus();
}

void frmOpen::showStatus() {
    // The checks run in order: empty path, database present, folder present, otherwise missing.
    // The first match sets the text.
    const QString path = vb::Trim(txtPath->text());
    if (path.isEmpty())
        lblStatus->setText("Choose the folder of a project.");
    else if (shell::hasProjectDatabase(path))
        lblStatus->setText("Project database found: Open to work on it.");
    else if (files::folderExists(path))
        lblStatus->setText("No project database in this folder: choose another, or make a New Project.");
    else
        lblStatus->setText("The folder does not exist.");
}

void frmOpen::cmdOK_Click() {
    // This guards against re-entry while the chooser hides itself after a successful open.
    if (opening_) return;
    // This handler's own step: OpnPrj records its steps in ErrLoc.
    int step = 0;
    // The project is opened before anything is written: a database that
    // cannot be opened leaves the folder and the current-project file as they
    // were. Once it is open, a failure closes it again.
    auto fail = [&](const QString& description) {
        // Step 5 or higher means OpnPrj succeeded, so the project is closed again. For example, a
        // failure in writeCurrentProject leaves step 6: the project is closed, ErrLoc is 6 and the
        // message carries 6.
        if (step >= 5) MdlRoad::ClsPrj();
        ErrLoc = int16_t(step);
        ui::MsgBox("OrvaneOpen-" + QString::number(step) + ", " + description);
    };
    try {
        step = 1;
        const QString typed = vb::Trim(txtPath->text());
        // An empty path gets the same message as a folder without a database.
        if (typed.isEmpty()) {
            ui::MsgBox("Defined Path is not the project path or project database file is missing...!!!");
            return;
        }
        const QString path = files::withSeparator(typed);
        txtPath->setText(path);
        step = 2;
        // Only a folder taken from the grid gets the moved-or-deleted message; a typed folder that
        // is missing fails the database check at step 3.
        if (fromRecent_ && !files::folderExists(path)) {
            ui::MsgBox("Project folder may be Deleted or moved or renamed");
            return;
        }
        step = 3;
        if (!shell::hasProjectDatabase(path)) {
            ui::MsgBox("Defined Path is not the project path or project database file is missing...!!!");
            return;
        }
        step = 4;
        MdlRoad::OpnPrj(path);
        step = 5;
        shell::copyDrawingTemplates(path);
        step = 6;
        shell::writeCurrentProject(path);
        step = 7;
        // The grid is read again when the chooser is shown after the project.
        shell::rememberProject(path);
    } catch (const vb::Error& e) {
        fail(e.description());
        return;
    } catch (const std::exception& e) {
        fail(QString::fromLocal8Bit(e.what()));
        return;
    }
    opening_ = true;
    hide();
    opening_ = false;
    shell::showMainWindow();
}

void frmOpen::cmdNew_Click() {
    frmNew w(this);
    // A cancelled dialog, or one that names no folder, leaves the chooser as it was.
    if (ui::dialogs().showModal(w) != QDialog::Accepted || w.createdFolder().isEmpty()) return;
    txtPath->setText(w.createdFolder());
    fromRecent_ = false;
    // The new project is opened through the same checks as a typed folder, not as a recent one.
    cmdOK_Click();
}

void frmOpen::cmdDefault_Click() {
    const QString path = vb::Trim(txtPath->text());
    // Only an existing folder can become the default.
    if (path.isEmpty() || !files::folderExists(path)) {
        ui::MsgBox("Choose an existing folder first...");
        return;
    }
    try {
        shell::setDefaultRoadPath(path);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return;
    }
    ui::MsgBox("Default folder of road projects: " + files::withSeparator(path));
}

void frmOpen::cmdBrowse_Click() {
    // No result, or an empty one, changes nothing.
    if (const auto folder = ui::dialogs().chooseFolder("Project folder", txtPath->text()))
        if (!folder->isEmpty()) selectFolder(*folder);
}

void frmOpen::cmdExit_Click() {
    // The chooser hides before the program is asked to exit.
    hide();
    shell::exitProgram();
}

void frmOpen::closeEvent(QCloseEvent* e) {
    // Closing the chooser ends the program, as Exit does.
    e->accept();
    // The close is always accepted; only while opening_ is set does it leave the program running.
    if (!opening_) shell::exitProgram();
}
