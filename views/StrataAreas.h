#pragma once
// The "Area of " frame of the stratum-wise entry forms: one column per
// stratum under its caption, with a Left, a Right and a Total box each. The
// boxes are laid out for the areas; nothing fills them yet.
#include <QStringList>

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QWidget;

namespace views {

struct StrataAreaBoxes {
    QGroupBox* frame = nullptr;                   // Frame1
    std::array<std::vector<QLabel*>, 3> boxes;    // lblL, lblR, lblT
};

StrataAreaBoxes makeStrataAreaFrame(QWidget* parent, const QStringList& captions);

} // namespace views
