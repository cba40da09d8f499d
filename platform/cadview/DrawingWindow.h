#pragma once
// The drawing window: one drawing shown in a DrawingView, with buttons to
// open the project's drawings (Road, LRod, TotStn) or another file, fit the
// drawing, save it and close the window (also Esc); its status line shows the
// prompt of a running pick and the cursor position. Shown while a modal window
// is up, it comes in front of it and takes the input until it is closed.
// Closing it asks about every open drawing with changes not saved.
#include "platform/cadview/DrawingView.h"

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace cad {

class DrawingWindow : public QWidget {
    Q_OBJECT
public:
    explicit DrawingWindow(QWidget* parent = nullptr);

    // The one window the program shows drawings and picks in.
    static DrawingWindow& shared();
    // Shows the shared window (not modal) in front.
    static void showShared();
    // The folder of the project's drawings, asked when the user opens one.
    static void setProjectFolderProvider(std::function<QString()> provider);
    // Makes the shared window the application's window: when the drawing
    // application is made visible (AcadConct), the window shows the active drawing.
    static void installAsApplicationWindow();

    DrawingView& view() { return *view_; }
    void showDocument(Document* document);
    // Opens a drawing of the project folder by its base name ("Road").
    bool openProjectDrawing(const QString& baseName);
    // Shows the window in front; over a modal window it becomes modal itself
    // until it is closed, so that it takes the input.
    void bringToFront();

    // Asks about each open drawing whose changes are not saved: Yes saves it
    // (a drawing without a file asks for one), No discards the changes (the
    // drawing is closed; it is read again from its file when it is next
    // used), Cancel stops. False when the user cancelled.
    static bool askAboutUnsavedDrawings();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openOther();
    void saveDrawing();
    void updateTitle();

    DrawingView* view_;
    QLabel* status_;
    QLabel* position_;
    QToolButton* open_;
    bool overModal_ = false;   // made modal over a modal window by bringToFront
};

} // namespace cad
