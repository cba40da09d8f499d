/*
 * Chooses which PickService answers picks, keeping two candidates in function-local statics: one
 * installed by setPicks and one for windows set by setWindowPicks. picks() prefers the installed
 * service. Next comes the window service, when the GUI platform can show windows. Otherwise it
 * uses a static service that cancels every pick.
 */
#include "platform/cad/PickService.h"

#include <QGuiApplication>

namespace cad {

namespace {

// Used where no window can be shown: every pick is cancelled.
class NoPicks : public PickService {
public:
    std::optional<Point3> pickPoint(Document&, const QString&, const std::optional<Point3>&) override {
        return std::nullopt;
    }
    std::optional<EntityPick> pickEntity(Document&, const QString&) override { return std::nullopt; }
    std::optional<std::vector<Entity*>> pickSelection(Document&, const QString&) override { return std::nullopt; }
};

std::unique_ptr<PickService>& installed() {
    static std::unique_ptr<PickService> service;
    return service;
}

std::unique_ptr<PickService>& windowService() {
    static std::unique_ptr<PickService> service;
    return service;
}

// Without a QGuiApplication, or on the offscreen and minimal platforms, no window is used.
bool canShowWindows() {
    if (!qGuiApp) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

PickService& picks() {
    if (auto& s = installed()) return *s;
    if (windowService() && canShowWindows()) return *windowService();
    static NoPicks none;
    return none;
}

void setWindowPicks(std::unique_ptr<PickService> service) { windowService() = std::move(service); }

std::unique_ptr<PickService> setPicks(std::unique_ptr<PickService> service) {
    // The previous service is handed back so a caller can restore it later; passing nullptr leaves
    // none installed.
    std::unique_ptr<PickService> old = std::move(installed());
    installed() = std::move(service);
    return old;
}

void checkPickedVertices(size_t vertices, size_t most) {
    // A count equal to `most` is accepted.
    if (vertices <= most) return;
    raise(err::InvalidInput, QStringLiteral("The polyline picked has %1 vertices, more than the %2 of a path of 100 km: "
                                            "it is not read.")
                                 .arg(vertices)
                                 .arg(most));
}

} // namespace cad
