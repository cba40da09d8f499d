/*
 * Converts a section's box-cutting settings to and from the comma text of its row. boxText writes
 * the four values after "D". readBoxText reads them back by position, leaving the piece before the
 * first comma unread.
 */
#include "core/BoxText.h"

#include "platform/vb/Vb.h"

#include <QStringList>

namespace core {

std::optional<QString> boxText(const BoxSettings& box) {
    const double values[4] = {box.depth[0], box.depth[1], box.length[0], box.length[1]};
    QString out = QStringLiteral("D");
    for (double v : values) {
        // Values are checked as they will be written (rounded to three decimals).
        const double written = vb::Round(v, 3);
        // The negated test also refuses NaN. For example, 999.9996 rounds to 1000.0 and is
        // refused, while 999.9994 passes as 999.999.
        if (!(written >= 0 && written <= BoxValueMax)) return std::nullopt;
        out += u',';
        out += vb::Format(written, u"000.000");
    }
    return out;
}

QString boxRangeMessage() {
    return QStringLiteral("Box Cut Depth and Box Length must be from 0 to 999.999...");
}

std::optional<BoxSettings> readBoxText(const QString& stored) {
    if (stored.isEmpty()) return std::nullopt;
    const QStringList parts = stored.split(u',');
    BoxSettings box;
    auto value = [&](int i) { return i < parts.size() ? vb::Val(parts[i]) : 0.0; };
    box.depth[0] = value(1);
    box.depth[1] = value(2);
    box.hasLengths = parts.size() > 3;
    if (box.hasLengths) {
        box.length[0] = value(3);
        box.length[1] = value(4);
    }
    return box;
}

} // namespace core
