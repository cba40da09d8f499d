/*
 * Runs blocking picks in the shared drawing window: each public call shows the document, starts a
 * pick in the view and spins a local event loop until the pick ends. runPick does the shared work,
 * and each caller passes a hook that connects the view's result signal, single-shot, to store the
 * result and quit the loop. A cancel signal or the window's destruction also quits the loop,
 * leaving the result empty. Around the loop the window is made application-modal over an active
 * modal widget and its old modality is restored afterwards.
 */
#include "platform/cadview/ViewPickService.h"

#include "platform/cadview/DrawingWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace cad {

namespace {

// Shows the window on the document, starts the pick and waits for its end.
template <class Result>
std::optional<Result> runPick(Document& document, DrawingView::Mode mode, const QString& prompt,
                              const std::function<void(DrawingView&, QEventLoop&, std::optional<Result>&)>& hook) {
    DrawingWindow& window = DrawingWindow::shared();
    window.showDocument(&document);
    // A pick asked from a modal window (the plan or survey window) needs input
    // in the drawing window: it is made modal over it while the pick lasts.
    // Modality takes effect only on a hidden window, so it is hidden first.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality before = window.windowModality();
    // before is kept so the restore puts back exactly this modality rather than assuming
    // non-modal.
    const bool lifted = modal && modal != &window && before != Qt::ApplicationModal;
    // These guard the restore step, since the window or the modal widget may be deleted while the
    // loop runs.
    const QPointer<QWidget> alive(&window), modalAlive(modal);
    if (lifted) {
        window.hide();
        window.setWindowModality(Qt::ApplicationModal);
    }
    window.show();
    window.raise();
    window.activateWindow();
    DrawingView& view = window.view();
    QEventLoop loop;
    std::optional<Result> result;
    // The hook connects before beginPick, so no result signal is missed; its lambdas refer to loop
    // and result, which live in this frame for as long as the loop runs.
    hook(view, loop, result);
    // Only this connection needs an explicit disconnect; the result connections are single-shot
    // and tied to the loop, which is destroyed when runPick returns.
    auto cancelled = QObject::connect(&view, &DrawingView::pickCancelled, &loop, &QEventLoop::quit);
    // Closing the window cancels the pick.
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    view.beginPick(mode, prompt);
    loop.exec();
    QObject::disconnect(cancelled);
    // After a cancel or destruction the view may still be in pick mode, so it is reset here.
    if (view.mode() != DrawingView::Mode::None) view.beginPick(DrawingView::Mode::None, QString());
    if (lifted && alive) {
        const bool shown = window.isVisible();
        window.hide();
        window.setWindowModality(before);
        // The window is shown again only if it was visible, and the focus then goes back to the
        // modal widget.
        if (shown) window.show();
        if (modalAlive) modalAlive->activateWindow();
    }
    return result;
}

} // namespace

std::optional<Point3> ViewPickService::pickPoint(Document& document, const QString& prompt,
                                                 const std::optional<Point3>&) {
    return runPick<Point3>(document, DrawingView::Mode::Point, prompt,
                           [](DrawingView& view, QEventLoop& loop, std::optional<Point3>& result) {
                               QObject::connect(&view, &DrawingView::pointPicked, &loop, [&](Point3 p) {
                                   result = p;
                                   loop.quit();
                               }, Qt::SingleShotConnection);
                           });
}

std::optional<EntityPick> ViewPickService::pickEntity(Document& document, const QString& prompt) {
    return runPick<EntityPick>(document, DrawingView::Mode::Entity, prompt,
                               [](DrawingView& view, QEventLoop& loop, std::optional<EntityPick>& result) {
                                   QObject::connect(&view, &DrawingView::entityPicked, &loop,
                                                    [&](Entity* e, Point3 p) {
                                                        result = EntityPick{e, p};
                                                        loop.quit();
                                                    }, Qt::SingleShotConnection);
                               });
}

std::optional<std::vector<Entity*>> ViewPickService::pickSelection(Document& document, const QString& prompt) {
    return runPick<std::vector<Entity*>>(
        document, DrawingView::Mode::Selection, prompt,
        [](DrawingView& view, QEventLoop& loop, std::optional<std::vector<Entity*>>& result) {
            QObject::connect(&view, &DrawingView::selectionFinished, &loop, [&] {
                // The view's selection is copied into a vector when the selection is finished.
                result = std::vector<Entity*>(view.selection().begin(), view.selection().end());
                loop.quit();
            }, Qt::SingleShotConnection);
        });
}

} // namespace cad
