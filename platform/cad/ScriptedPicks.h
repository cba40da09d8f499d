#pragma once
// A pick service for tests: answers picks from a queue that the test filled.
// A pick for which nothing (or an answer of another kind) was queued raises
// vb::Error InvalidInput, so that a test sees an unexpected prompt.
#include "platform/cad/Entities.h"
#include "platform/cad/PickService.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace cad {

class ScriptedPicks : public PickService {
public:
    using EntityChooser = std::function<Entity*(Document&)>;
    using SelectionChooser = std::function<std::vector<Entity*>(Document&)>;

    void queuePoint(Point3 p);
    void queueEntity(EntityChooser choose, Point3 at = {});
    void queueSelection(SelectionChooser choose);
    // The next pick of any kind is cancelled.
    void queueCancel();

    int pending() const { return int(queue_.size()); }
    // The prompts of the picks answered so far, in order.
    const QStringList& prompts() const { return prompts_; }

    // Choosers for common cases.
    static EntityChooser last(EntityKind kind);
    static EntityChooser byHandle(uint64_t handle);
    static SelectionChooser allOf(EntityKind kind);
    static SelectionChooser these(std::vector<uint64_t> handles);

    std::optional<Point3> pickPoint(Document& document, const QString& prompt,
                                    const std::optional<Point3>& base) override;
    std::optional<EntityPick> pickEntity(Document& document, const QString& prompt) override;
    std::optional<std::vector<Entity*>> pickSelection(Document& document, const QString& prompt) override;

private:
    enum class Kind { Point, Entity, Selection, Cancel };
    struct Answer {
        Kind kind;
        Point3 point;
        EntityChooser entity;
        SelectionChooser selection;
    };
    Answer next(Kind wanted, const QString& prompt);

    std::deque<Answer> queue_;
    QStringList prompts_;
};

} // namespace cad
