#pragma once
// The help window: a text box showing one help page of the program folder.
// Hlp(1) loads the data-entry help dataenthlp.qjx, Hlp(2) the formation-level
// help FRLHELP.QJX, Hlp(3) the level book help levelbookhlp.qjx (each only
// when the file exists), any other page shows "Under Development". The caller
// then shows the window modally.
#include <QDialog>

class QTextBrowser;
class QPushButton;

class frmHelp2 : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp2(QWidget* parent = nullptr);

    QTextBrowser* rtfText = nullptr;
    QPushButton* cmdClose = nullptr;

    void Hlp(int16_t page);
    // Loads a help file of the program folder (plain text, or HTML when it
    // looks like HTML); false, with the box unchanged, when it is missing.
    bool loadFile(const QString& name);

    // Shows the page modally over the parent.
    static void showPage(int16_t page, QWidget* parent = nullptr);
    // Shows the program's help (Orvane.htm) modally.
    static void showContents(QWidget* parent = nullptr);
};
