#pragma once
// The project chooser: the recent projects (QJX.QJX) in a grid, a folder tree
// and the chosen folder. Open (or Enter in the folder box) checks the folder
// and opens the project in the main window; New makes a project first. It
// starts on the most recent project, or without one on the default folder, the
// road path of set.ini ("Road" under the user's home when none was set); the
// tree starts at the user's home folder.
#include "shell/RecentProjects.h"

#include <QWidget>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
namespace ui {
class GridView;
}

class frmOpen : public QWidget {
    Q_OBJECT
public:
    explicit frmOpen(QWidget* parent = nullptr);

    ui::GridView* grdRecent = nullptr;   // No., Project Folder, Last Opened
    QTreeView* dirTree = nullptr;
    QLineEdit* txtPath = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdOK = nullptr;        // "&Open"
    QPushButton* cmdNew = nullptr;       // "&New Project..."
    QPushButton* cmdDefault = nullptr;   // "Set as &Default Folder"
    QPushButton* cmdBrowse = nullptr;    // "&Browse..."
    QPushButton* cmdExit = nullptr;      // "E&xit"

    // Reads the recent list again and chooses the most recent project (the
    // default folder when there is none).
    void refresh();
    const QList<shell::RecentProject>& recent() const { return recent_; }

    // Takes the folder of a recent row (1 = the first) into txtPath.
    void selectRecent(int row);
    // Takes a folder of the tree into txtPath.
    void selectFolder(const QString& folder);

    // Opens the project of txtPath in the main window; failures are told and
    // the chooser stays.
    void cmdOK_Click();
    void cmdNew_Click();
    void cmdDefault_Click();
    void cmdBrowse_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void fillGrid();
    void showStatus();
    // Shows the folder chosen in the tree.
    void showInTree(const QString& folder);
    QList<shell::RecentProject> recent_;
    QFileSystemModel* fsModel_ = nullptr;
    bool fromRecent_ = false;
    bool opening_ = false;
};
