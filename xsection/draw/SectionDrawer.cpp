/*
 * Carries a Draw click from the main window through to drawSection and then to the saved drawing.
 * On each Draw it fixes a zero scale, reconnects when the held document is gone and, outside batch
 * runs, asks about a zero datum. It then draws, reports the first failing step and saves. The held
 * pointer and its file name together decide connected(). batchPending_ and batchConnectFailed_
 * carry state across the Draws of one batch run until endBatch clears them. cmdTitle_Click uses an
 * existing connection but never makes one.
 */
#include "xsection/draw/SectionDrawer.h"

#include "core/AcadConct.h"
#include "core/MainState.h"
#include "core/MdlRoad.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/files/TextFile.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <algorithm>

namespace draw {

SectionDrawer::SectionDrawer(QString drawingName) : name_(std::move(drawingName)) {
    // These defaults sit in public std::function members that a caller may replace. The connect
    // lambda reads name_, so it is bound to this object.
    connect = [this] { return AcadConct(name_); };
    projectFolder = [] { return MdlRoad::PrjPath; };
}

bool SectionDrawer::connected() const {
    // No Draw has connected yet, or the last attempt to reconnect dropped the pointer.
    if (!doc_) return false;
    // The user may have closed the drawing since: it must still be open (and
    // not another drawing made in its place).
    const cad::Documents& docs = cad::Application::instance().Documents();
    // Both the address and the full name must match an open document. A different file open at the
    // same address does not count as connected.
    return std::any_of(docs.begin(), docs.end(),
                       [this](const auto& d) { return d.get() == doc_ && d->FullName() == docFile_; });
}

cad::Document* SectionDrawer::document() const { return connected() ? doc_ : nullptr; }

SectionDrawer::Result SectionDrawer::cmdDraw_Click(SectionSnapshot s, MainState* main, bool askUser) {
    // A scale that reads as 0 is replaced in this run's copy of the snapshot. When a main window
    // is given, its box is replaced too.
    if (vb::Val(s.settings.cboScale) == 0) {
        s.settings.cboScale = QStringLiteral("100");
        if (main) main->setDrawingScaleText(s.settings.cboScale);
    }
    // The stale pointer is dropped first, so a failed attempt leaves connected() false.
    if (!connected()) {
        doc_ = nullptr;
        // In a batch run only the first failing Draw tries to connect, and connect reports why it
        // failed. Later Draws return at once until endBatch clears the flag.
        if (s.batch && batchConnectFailed_) return Result::NotConnected;
        // connect() is expected to set AcadDoc. A true result with a null AcadDoc still counts as
        // a failure.
        if (!connect() || !AcadDoc) {
            if (s.batch) batchConnectFailed_ = true;
            return Result::NotConnected;
        }
        doc_ = AcadDoc;
        docFile_ = doc_->FullName();
    }
    // Cancel counts the same as No: nothing is drawn.
    if (!s.batch && askUser && datumIsZero(s)) {
        const ui::Answer a =
            ui::MsgBox(QStringLiteral("Your datum is Zero, Check Datum if correct then press 'Yes' else press 'NO'"),
                       ui::Buttons::YesNoCancel);
        if (a != ui::Answer::Yes) return Result::Declined;
    }
    // drawSection runs every stage even after a failure. Only the first failure's text comes back,
    // and it is reported once.
    const DrawOutcome out = drawSection(s, *doc_);
    if (!out.failure.isEmpty()) reportFailure(s.tpl.txtChn, out.failure, s.batch);
    // In a batch run the save waits for endBatch, so a run of many sections saves once.
    if (s.batch)
        batchPending_ = true;
    else
        save();
    return Result::Drawn;
}

// The connect-failure flag is cleared even when nothing was drawn, so the next batch run tries to
// connect again.
void SectionDrawer::endBatch() {
    batchConnectFailed_ = false;
    if (!batchPending_) return;
    batchPending_ = false;
    if (connected()) save();
}

// doc_ is non-null on every path that reaches here. A failing save is shown to the user and is not
// counted in saves_.
void SectionDrawer::save() {
    try {
        doc_->Save();
        ++saves_;
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void SectionDrawer::reportFailure(const QString& chainage, const QString& description, bool batch) {
    if (!batch) {
        // Outside a batch run the message puts the global error location number ahead of the
        // description.
        ui::MsgBox(QStringLiteral("OrvaneMain-") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                   description);
        return;
    }
    // Example: chainage "1200" with description "X" gives the log line "1200 X".
    const QString line = chainage + u' ' + description;
    try {
        files::appendLine(files::join(files::withSeparator(projectFolder()), QStringLiteral("Grr.grr")), line);
    } catch (const vb::Error&) {
        // The log cannot be written: the note below still tells the run.
    }
    if (batchNote) batchNote(line);
}

void SectionDrawer::cmdTitle_Click(const QString& nameOfWork) {
    if (!connected()) return;
    try {
        cad::Layers& layers = doc_->Layers();
        cad::Layer* zero = nullptr;
        // Layers met before "0" are switched off. The loop stops at "0", so layers after it keep
        // their state.
        for (const auto& l : layers) {
            l->setLayerOn(false);
            if (l->Name().compare(QLatin1String("0"), Qt::CaseInsensitive) == 0) {
                l->setLayerOn(true);
                zero = l.get();
                break;
            }
        }
        // With no layer "0" the error path below shows the message, and nothing is saved.
        if (!zero) cad::raise(cad::err::KeyNotFound);
        // The layer is unlocked before the title text is placed on it.
        zero->setLock(false);
        cad::Text* t = doc_->ModelSpace().AddText(nameOfWork, {4.5, 10.24, 0}, double(0.2f));
        t->setLayer(zero->Name());
    } catch (const vb::Error& e) {
        ui::MsgBox(QStringLiteral("OrvaneMain-") + QString::number(MdlRoad::ErrLoc) + QStringLiteral(", ") +
                   e.description());
        return;
    }
    // Reached only when the title was added, because every error returns before this.
    save();
}

} // namespace draw
