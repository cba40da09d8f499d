#pragma once
// How the drawing model asks the user to pick: a point, an entity or a set of
// entities. The program serves picks with the drawing window; tests install a
// scripted service. A cancelled pick gives std::nullopt.
#include "platform/cad/CadTypes.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace cad {

class Document;
class Entity;

struct EntityPick {
    Entity* entity = nullptr;
    Point3 point;
};

class PickService {
public:
    virtual ~PickService() = default;
    virtual std::optional<Point3> pickPoint(Document& document, const QString& prompt,
                                            const std::optional<Point3>& base) = 0;
    virtual std::optional<EntityPick> pickEntity(Document& document, const QString& prompt) = 0;
    virtual std::optional<std::vector<Entity*>> pickSelection(Document& document, const QString& prompt) = 0;
};

// The service in use: the installed one; when none is, the window service
// where windows can be shown, else one that cancels every pick.
PickService& picks();
// Installs a service; returns the previous one. nullptr restores the default.
std::unique_ptr<PickService> setPicks(std::unique_ptr<PickService> service);
// The service that picks in a window (platform/cadview), set by the program at start.
void setWindowPicks(std::unique_ptr<PickService> service);

} // namespace cad
