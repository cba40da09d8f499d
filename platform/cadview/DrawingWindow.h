#pragma once
// The drawing window: one drawing shown in a DrawingView, with buttons to
// open the project's drawings (Road, LRod, TotStn) or another file, fit the
// drawing and save it; its status line shows the prompt of a running pick
// and the cursor position.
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openOther();
    void saveDrawing();
    void updateTitle();

    DrawingView* view_;
    QLabel* status_;
    QLabel* position_;
    QToolButton* open_;
};

} // namespace cad
