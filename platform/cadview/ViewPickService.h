#pragma once
// Serves picks in the drawing window: shows the drawing being picked from and
// waits (running the event loop) until the user picks or cancels.
#include "platform/cad/PickService.h"

namespace cad {

class ViewPickService : public PickService {
public:
    std::optional<Point3> pickPoint(Document& document, const QString& prompt,
                                    const std::optional<Point3>& base) override;
    std::optional<EntityPick> pickEntity(Document& document, const QString& prompt) override;
    std::optional<std::vector<Entity*>> pickSelection(Document& document, const QString& prompt) override;
};

} // namespace cad
