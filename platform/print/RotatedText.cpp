#include "platform/print/RotatedText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace print {

QFont legacyFont(const QString& face, int heightPixels, int weight, bool italic, bool underline, bool strikeOut) {
    QFont font(face);
    // A positive GDI height is the cell height (ascent plus descent).
    font.setPixelSize(std::max(1, heightPixels));
    font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

void drawRotatedText(QPainter& painter, QPointF topLeft, const QString& text, const QFont& font, double angleDegrees) {
    if (text.isEmpty()) return;
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    painter.translate(topLeft);
    painter.rotate(-angleDegrees); // device Y runs down: counter-clockwise is negative here
    painter.drawText(QPointF(0, metrics.ascent()), text);
    painter.restore();
}

} // namespace print
