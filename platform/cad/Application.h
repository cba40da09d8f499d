#pragma once
// The drawing application: the open documents and the active one. Drawings
// stay open in memory between connections until they are closed.
#include "platform/cad/Document.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace cad {

class Documents {
public:
    int Count() const { return int(docs_.size()); }
    Document* Item(int index) const; // 0-based
    // A new empty drawing named "Drawing<n>.dxf" (no folder), made active.
    Document* Add();
    // The open drawing of that file (path compared without regard to case),
    // else the file read; made active. ".dwg" is read as ".dxf". A missing or
    // unreadable file raises FilerError.
    Document* Open(const QString& path);
    Document* find(const QString& path) const;
    // Closes a drawing without saving it.
    void Close(Document* document);
    void CloseAll();
    Document* active() const { return active_; }
    void activate(Document* document);
    auto begin() const { return docs_.begin(); }
    auto end() const { return docs_.end(); }

private:
    std::vector<std::unique_ptr<Document>> docs_;
    Document* active_ = nullptr;
    int untitled_ = 0;
};

class Application {
public:
    static Application& instance();

    // "15.0": the automation interface's version 15 or later.
    QString Version() const { return QStringLiteral("15.0"); }
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    bool Visible() const { return visible_; }
    // Runs the visibility handler the program installed (showing the drawing
    // window); without one only the flag changes.
    void setVisible(bool visible);
    void Update() {}

    cad::Documents& Documents() { return documents_; }
    // The active drawing; an empty "Drawing1.dxf" is made when none is open.
    Document* ActiveDocument();
    Document* currentDocument() const { return documents_.active(); }

    void setVisibilityHandler(std::function<void(bool)> handler) { onVisible_ = std::move(handler); }

private:
    Application() = default;
    cad::Documents documents_;
    QString caption_ = QStringLiteral("Drawing");
    bool visible_ = false;
    std::function<void(bool)> onVisible_;
};

} // namespace cad
