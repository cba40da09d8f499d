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

// The most vertices a picked polyline is read with: a path of 100 km with a
// vertex every metre.
constexpr size_t kMostPickedVertices = 100'000;
// Raises InvalidInput with "The polyline picked has N vertices, more than ..."
// when a picked polyline has more vertices than `most`; nothing is read of it.
void checkPickedVertices(size_t vertices, size_t most = kMostPickedVertices);

// The service in use: the installed one; when none is, the window service
// where windows can be shown, else one that cancels every pick.
PickService& picks();
// Installs a service; returns the previous one. nullptr restores the default.
std::unique_ptr<PickService> setPicks(std::unique_ptr<PickService> service);
// The service that picks in a window (platform/cadview), set by the program at start.
void setWindowPicks(std::unique_ptr<PickService> service);

} // namespace cad
