/*
 * Answers picks from a first-in, first-out queue of prepared answers, so a test queues one answer
 * per pick it expects, in order. Each pick pops one answer through next(), which checks that it
 * fits and records the prompt. Entity and selection answers are choosers run against the document
 * at pick time, so they can find entities created after the answer was queued.
 */
#include "platform/cad/ScriptedPicks.h"

#include "platform/cad/Document.h"
#include "platform/vb/VbError.h"

namespace cad {

void ScriptedPicks::queuePoint(Point3 p) { queue_.push_back({Kind::Point, p, {}, {}}); }

void ScriptedPicks::queueEntity(EntityChooser choose, Point3 at) {
    queue_.push_back({Kind::Entity, at, std::move(choose), {}});
}

void ScriptedPicks::queueSelection(SelectionChooser choose) {
    queue_.push_back({Kind::Selection, {}, {}, std::move(choose)});
}

void ScriptedPicks::queueCancel() { queue_.push_back({Kind::Cancel, {}, {}, {}}); }

ScriptedPicks::Answer ScriptedPicks::next(Kind wanted, const QString& prompt) {
    if (queue_.empty())
        throw vb::Error(err::InvalidInput, QStringLiteral("No scripted answer for the pick \"%1\"").arg(prompt));
    Answer a = std::move(queue_.front());
    queue_.pop_front();
    // A cancel answer fits any kind of pick.
    if (a.kind != wanted && a.kind != Kind::Cancel)
        throw vb::Error(err::InvalidInput, QStringLiteral("The scripted answer does not fit the pick \"%1\"").arg(prompt));
    // Only prompts whose answers were accepted are recorded.
    prompts_ << prompt;
    return a;
}

std::optional<Point3> ScriptedPicks::pickPoint(Document&, const QString& prompt, const std::optional<Point3>&) {
    Answer a = next(Kind::Point, prompt);
    if (a.kind == Kind::Cancel) return std::nullopt;
    return a.point;
}

std::optional<EntityPick> ScriptedPicks::pickEntity(Document& document, const QString& prompt) {
    Answer a = next(Kind::Entity, prompt);
    if (a.kind == Kind::Cancel) return std::nullopt;
    Entity* e = a.entity(document);
    // A chooser that finds nothing is reported as a cancelled pick.
    if (!e) return std::nullopt;
    return EntityPick{e, a.point};
}

std::optional<std::vector<Entity*>> ScriptedPicks::pickSelection(Document& document, const QString& prompt) {
    Answer a = next(Kind::Selection, prompt);
    if (a.kind == Kind::Cancel) return std::nullopt;
    return a.selection(document);
}

ScriptedPicks::EntityChooser ScriptedPicks::last(EntityKind kind) {
    return [kind](Document& d) -> Entity* {
        const auto& list = d.ModelSpace().entities();
        // Walks model space backwards, so it returns the most recently added entity of that kind.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->kind() == kind) return it->get();
        return nullptr;
    };
}

ScriptedPicks::EntityChooser ScriptedPicks::byHandle(uint64_t handle) {
    return [handle](Document& d) { return d.entityByHandle(handle); };
}

ScriptedPicks::SelectionChooser ScriptedPicks::allOf(EntityKind kind) {
    return [kind](Document& d) {
        std::vector<Entity*> out;
        // Keeps model-space order.
        for (const auto& e : d.ModelSpace())
            if (e->kind() == kind) out.push_back(e.get());
        return out;
    };
}

ScriptedPicks::SelectionChooser ScriptedPicks::these(std::vector<uint64_t> handles) {
    return [handles](Document& d) {
        std::vector<Entity*> out;
        // Handles that are not found are skipped, and the rest keep the given order.
        for (uint64_t h : handles)
            if (Entity* e = d.entityByHandle(h)) out.push_back(e);
        return out;
    };
}

} // namespace cad
