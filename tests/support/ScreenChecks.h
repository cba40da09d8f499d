#pragma once
// What a user sees while a piece of work runs: whether the wait cursor is
// on, and whether the window the work starts from has drawn the area that a
// box or window closed over it uncovered.
#include <QObject>

class QWidget;

namespace testsupport {

// The application's cursor is the wait cursor.
bool underWaitCursor();

// The window system's report to a window that a box (or a window) over it
// has gone: the area it uncovered must be drawn. The report is sent once the
// box is gone (destroyed, as the code that showed it goes on with its work),
// and `handled` tells whether the window has had it. The offscreen platform
// sends none of its own.
//
//   testsupport::Uncovered uncovered(&window);
//   ... once the box is up: uncovered.watch(box);
//   ... at the work: EXPECT_TRUE(uncovered.handled);
class Uncovered : public QObject {
public:
    explicit Uncovered(QWidget* window);
    ~Uncovered() override;
    // The box whose going uncovers part of the window (where it stands now).
    void watch(QWidget* box);
    bool sent = false, handled = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* window_;
};

} // namespace testsupport
