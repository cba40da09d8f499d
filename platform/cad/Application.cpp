/*
 * Keeps the open drawings, each owned by a vector, and one of them as the active drawing. Open
 * reuses a drawing already open under the same absolute path before it reads the file, and
 * ActiveDocument makes an untitled drawing when none is active.
 */
#include "platform/cad/Application.h"

#include <QFileInfo>

namespace cad {

Document* Documents::Item(int index) const {
    if (index < 0 || index >= int(docs_.size())) raise(err::InvalidArgument);
    return docs_[size_t(index)].get();
}

Document* Documents::Add() {
    auto doc = std::make_unique<Document>();
    // untitled_ is reset only by CloseAll, so after closing "Drawing1.dxf" the next Add still
    // makes "Drawing2.dxf".
    doc->setFullName(QStringLiteral("Drawing%1.dxf").arg(++untitled_));
    docs_.push_back(std::move(doc));
    active_ = docs_.back().get();
    return active_;
}

Document* Documents::find(const QString& path) const {
    // Each drawing's FullName is compared without regard to case, so two spellings that differ
    // only in case find the same drawing.
    const QString wanted = QFileInfo(drawingPath(path)).absoluteFilePath();
    for (const auto& d : docs_)
        if (d->FullName().compare(wanted, Qt::CaseInsensitive) == 0) return d.get();
    return nullptr;
}

Document* Documents::Open(const QString& path) {
    if (Document* open = find(path)) {
        active_ = open;
        return open;
    }
    docs_.push_back(Document::open(path));
    active_ = docs_.back().get();
    return active_;
}

void Documents::Close(Document* document) {
    for (auto it = docs_.begin(); it != docs_.end(); ++it) {
        if (it->get() == document) {
            docs_.erase(it);
            // Closing the active drawing makes the last drawing in the list active, or none when
            // the list is empty.
            if (active_ == document) active_ = docs_.empty() ? nullptr : docs_.back().get();
            return;
        }
    }
}

void Documents::CloseAll() {
    docs_.clear();
    active_ = nullptr;
    untitled_ = 0;
}

// A pointer that is not in the list leaves the active drawing as it was.
void Documents::activate(Document* document) {
    for (const auto& d : docs_)
        if (d.get() == document) active_ = document;
}

Application& Application::instance() {
    static Application app;
    return app;
}

void Application::setVisible(bool visible) {
    visible_ = visible;
    if (onVisible_) onVisible_(visible);
}

Document* Application::ActiveDocument() {
    if (!documents_.active()) documents_.Add();
    return documents_.active();
}

} // namespace cad
