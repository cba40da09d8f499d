/*
 * Helpers for the windows. onCtrlEnter installs an event filter that runs an action when the
 * legacy key mapping reports a line feed, and consumes that key. programFileNamed looks in the
 * program folder, first by exact name and then by a case-insensitive scan.
 */
#include "levels/WindowSupport.h"

#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"

#include "platform/widgets/GridView.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace levels {
namespace {

class CtrlEnterFilter : public QObject {
public:
    CtrlEnterFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Key presses are mapped to legacy ASCII codes; only a line feed triggers the action, and
        // everything else passes on.
        if (ui::legacyKeyAscii(k->key(), k->modifiers(), k->text()) != ui::key::LineFeed) return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

} // namespace

void onCtrlEnter(QWidget* w, std::function<void()> action) {
    // The filter is parented to the widget, so it is deleted together with it.
    w->installEventFilter(new CtrlEnterFilter(w, std::move(action)));
}

QString programFileNamed(const QString& name) {
    const QString exact = files::programFile(name);
    if (files::exists(exact)) return exact;
    const QDir dir(files::programFolder());
    for (const QString& e : dir.entryList(QDir::Files))
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

} // namespace levels
