/*
 * Implements the drawing window: a button row, a DrawingView and a status row showing the pick
 * prompt and cursor position, created once through shared(). A process-wide provider function set
 * by setProjectFolderProvider supplies the project folder for project drawings and for the
 * starting folder of file dialogs; an unset provider or an empty result means no project is open.
 * installAsApplicationWindow sends the Application's visibility requests to the shared window.
 * bringToFront and hideEvent work as a pair: the first makes the window application-modal over an
 * active modal widget and sets overModal_, and the second makes it non-modal again when the
 * program hides it. Closing cancels a waiting pick first, and otherwise asks about unsaved
 * drawings.
 */
#include "platform/cadview/DrawingWindow.h"

#include "platform/cad/Application.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace cad {

namespace {
// A function-local static, so the provider exists on first use; it stays empty until
// setProjectFolderProvider is called, and every caller tests it before calling it.
std::function<QString()>& projectFolderProvider() {
    static std::function<QString()> provider;
    return provider;
}
} // namespace

void DrawingWindow::setProjectFolderProvider(std::function<QString()> provider) {
    projectFolderProvider() = std::move(provider);
}

void DrawingWindow::installAsApplicationWindow() {
    // Hiding just hides; showing loads the application's current document into the view before
    // bringing the window forward, so the view follows whichever document is current at that
    // moment.
    Application::instance().setVisibilityHandler([](bool visible) {
        DrawingWindow& w = shared();
        if (!visible) {
            w.hide();
            return;
        }
        w.showDocument(Application::instance().currentDocument());
        w.bringToFront();
    });
}

void DrawingWindow::bringToFront() {
    // A window behind a modal one takes no input: it becomes modal over it.
    // Modality takes effect only on a hidden window, so it is hidden first.
    QWidget* modal = QApplication::activeModalWidget();
    // Only a non-modal window is lifted, so a second call while it is already modal does not hide
    // and re-show it, and the window being the active modal widget itself is excluded.
    if (modal && modal != this && windowModality() == Qt::NonModal) {
        hide();
        setWindowModality(Qt::ApplicationModal);
        overModal_ = true;
    }
    show();
    raise();
    activateWindow();
}

bool DrawingWindow::askAboutUnsavedDrawings() {
    Documents& docs = Application::instance().Documents();
    std::vector<Document*> unsaved;
    // The drawings are gathered first, so Close in the next loop runs outside the walk over docs.
    for (const auto& d : docs)
        if (!d->Saved()) unsaved.push_back(d.get());
    for (Document* d : unsaved) {
        const ui::Answer a = ui::MsgBox(tr("The drawing %1 has changes that are not saved.\n\n"
                                           "Yes: save them\nNo: discard them\nCancel: go back")
                                            .arg(d->Name()),
                                        ui::Buttons::YesNoCancel, tr("Drawing"));
        // Cancel stops at once with false; drawings already saved or closed earlier in the loop
        // stay that way.
        if (a == ui::Answer::Cancel) return false;
        if (a == ui::Answer::No) {
            docs.Close(d);
            continue;
        }
        // Any vb::Error from Save or SaveAs shows its description and returns false, which stops
        // the close that asked.
        try {
            // A drawing made in the program has a name but no folder.
            if (!d->FullName().isEmpty() && d->FullName() != d->Name()) {
                d->Save();
                continue;
            }
            ui::FileDialogOptions options;
            options.title = tr("Save Drawing");
            options.filter = QStringLiteral("Drawing (*.dxf)|*.dxf");
            options.defaultExtension = QStringLiteral("dxf");
            options.initialFolder = projectFolderProvider() ? projectFolderProvider()() : QString();
            options.fileName = d->Name();
            const auto file = ui::dialogs().saveFile(options);
            // Dismissing the file dialog counts as Cancel.
            if (!file) return false;
            d->SaveAs(*file);
        } catch (const vb::Error& e) {
            ui::MsgBox(e.description());
            return false;
        }
    }
    return true;
}

DrawingWindow& DrawingWindow::shared() {
    // Created with new on the first call, with no parent, and never deleted, so later calls get
    // the same window.
    static DrawingWindow* window = new DrawingWindow;
    return *window;
}

void DrawingWindow::showShared() {
    DrawingWindow& w = shared();
    ui::dialogs().showModeless(w);
    w.raise();
}

DrawingWindow::DrawingWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Drawing"));
    // As large as the design size, within the screen.
    QSize size(900, 650);
    // Example: on an available area of 1280x720 the bound is 1152x648, so the window opens at
    // 900x648.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    open_ = new QToolButton(this);
    open_->setText(tr("&Open"));
    open_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(open_);
    for (const char* name : {"Road", "LRod", "TotStn"}) {
        const QString base = QString::fromLatin1(name);
        // Each entry captures its base name by value and opens that name with .dxf from the
        // project folder.
        menu->addAction(base + QStringLiteral(".dxf"), this, [this, base] { openProjectDrawing(base); });
    }
    menu->addSeparator();
    menu->addAction(tr("Other drawing..."), this, &DrawingWindow::openOther);
    open_->setMenu(menu);
    auto* fit = new QToolButton(this);
    fit->setText(tr("&Zoom Extents"));
    connect(fit, &QToolButton::clicked, this, [this] { view_->zoomExtents(); });
    auto* save = new QToolButton(this);
    save->setText(tr("&Save"));
    connect(save, &QToolButton::clicked, this, &DrawingWindow::saveDrawing);
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    closeButton->setText(tr("&Close"));
    // The button goes through close(), so the checks in closeEvent apply to it as to any other
    // close.
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    bar->addWidget(open_);
    bar->addWidget(fit);
    bar->addWidget(save);
    bar->addStretch();
    bar->addWidget(closeButton);
    layout->addLayout(bar);
    view_ = new DrawingView(this);
    layout->addWidget(view_, 1);
    auto* statusBar = new QHBoxLayout;
    status_ = new QLabel(this);
    position_ = new QLabel(this);
    statusBar->addWidget(status_, 1);
    statusBar->addWidget(position_);
    layout->addLayout(statusBar);
    // The status text is refreshed from the view's prompt only here, so it changes when the mouse
    // moves over the view.
    connect(view_, &DrawingView::cursorMoved, this, [this](Point3 p) {
        // Four decimals each: x 12.5 and y -3 show as 12.5000, -3.0000.
        position_->setText(QStringLiteral("%1, %2").arg(p.x, 0, 'f', 4).arg(p.y, 0, 'f', 4));
        status_->setText(view_->prompt());
    });
}

void DrawingWindow::closeEvent(QCloseEvent* event) {
    // Closing the window cancels a pick that waits in it; the drawings stay
    // as they are while their command still works on them.
    if (view_->mode() != DrawingView::Mode::None) {
        // The mode is reset before pickCancelled is emitted, so the view is idle when the waiting
        // loop resumes; the question about unsaved drawings is skipped in this case.
        view_->beginPick(DrawingView::Mode::None, QString());
        Q_EMIT view_->pickCancelled();
        QWidget::closeEvent(event);
        return;
    }
    if (!askAboutUnsavedDrawings()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void DrawingWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only a hide the program makes, not one from the window system, ends the borrowed modality;
    // the hide inside bringToFront comes before overModal_ is set, so it does not undo it.
    if (overModal_ && !event->spontaneous()) {
        overModal_ = false;
        setWindowModality(Qt::NonModal);
    }
}

void DrawingWindow::keyPressEvent(QKeyEvent* event) {
    // Esc that no pick took closes the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DrawingWindow::showDocument(Document* document) {
    view_->setDocument(document);
    updateTitle();
}

void DrawingWindow::updateTitle() {
    const Document* d = view_->document();
    setWindowTitle(d ? tr("Drawing - %1").arg(d->Name()) : tr("Drawing"));
}

bool DrawingWindow::openProjectDrawing(const QString& baseName) {
    const QString folder = projectFolderProvider() ? projectFolderProvider()() : QString();
    // An unset provider and one returning an empty string both count as no project.
    if (folder.isEmpty()) {
        ui::MsgBox(tr("No project is open."));
        return false;
    }
    try {
        Document* d = Application::instance().Documents().Open(QDir(folder).filePath(baseName + QStringLiteral(".dxf")));
        showDocument(d);
        return true;
    } catch (const vb::Error& e) {
        // The message names the file by its base name, as in Road.dxf: followed by the error's
        // description.
        ui::MsgBox(baseName + QStringLiteral(".dxf: ") + e.description());
        return false;
    }
}

void DrawingWindow::openOther() {
    ui::FileDialogOptions options;
    options.title = tr("Open Drawing");
    options.filter = QStringLiteral("Drawing (*.dxf)|*.dxf|All files (*.*)|*.*");
    options.initialFolder = projectFolderProvider() ? projectFolderProvider()() : QString();
    const auto file = ui::dialogs().openFile(options);
    if (!file) return;
    try {
        showDocument(Application::instance().Documents().Open(*file));
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void DrawingWindow::saveDrawing() {
    Document* d = view_->document();
    if (!d) return;
    try {
        // kept().lost lists what was read from the file but cannot be written back; when it is
        // empty the drawing is saved over its own file.
        if (d->kept().lost.isEmpty()) {
            d->Save();
            return;
        }
        // The file holds what the drawing could not keep: saving over it
        // would lose that, so the drawing goes to another file.
        ui::MsgBox(tr("%1 cannot be saved over: the program cannot write back %2. Save the drawing under another name.")
                       .arg(d->Name(), d->kept().lost.join(QStringLiteral("; "))));
        ui::FileDialogOptions options;
        options.title = tr("Save Drawing As");
        options.filter = QStringLiteral("Drawing (*.dxf)|*.dxf");
        options.initialFolder = d->Path();
        const auto file = ui::dialogs().saveFile(options);
        if (!file) return;
        QString target = drawingPath(*file);
        // The check ignores case: Plan becomes Plan.dxf, while PLAN.DXF is kept as it is.
        if (!target.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive)) target += QStringLiteral(".dxf");
        // Comparing absolute paths also catches the same file chosen by another relative form; the
        // comparison is case-sensitive.
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(d->FullName()).absoluteFilePath()) {
            ui::MsgBox(tr("%1 is the file the drawing was read from: it is not saved over.").arg(d->Name()));
            return;
        }
        d->SaveAs(target);
        d->kept().lost.clear(); // the new file holds all the drawing holds
        updateTitle();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

} // namespace cad
