#pragma once
// "Chainage Notes": the check messages of the last batch run, read from the
// project's Grr.grr, under the advice to correct those sections before reading
// the statement.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

class frmNotes : public QDialog {
    Q_OBJECT
public:
    explicit frmNotes(QWidget* parent = nullptr);

    QLabel* lblHead = nullptr;
    QPlainTextEdit* txtError = nullptr;

    // Lists Grr.grr of the project folder: "There is no Corrections.." when the
    // file is missing (the list stays empty), a message when it cannot be read.
    void Form_Load(const QString& projectFolder);
};

// Loads frmNotes for the project and shows it modally.
void showChainageNotes(const QString& projectFolder, QWidget* parent = nullptr);
