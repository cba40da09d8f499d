#pragma once
// Text turned by any angle, placed as the legacy program's GDI text output
// placed it: the text cell's top-left corner at the given point, the text line
// running at the angle counter-clockwise from the +X axis of the device.
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace print {

// The font of the legacy font call: the character height in device pixels,
// weight 400 normal or 700 bold, italic, underline and strike-out. The width
// is left to the font mapper.
QFont legacyFont(const QString& face, int heightPixels, int weight, bool italic = false, bool underline = false,
                 bool strikeOut = false);

// Draws the text with the font turned by `angleDegrees` (escapement / 10).
// The painter's font, pen and transformation are as before afterwards; an
// empty text draws nothing.
void drawRotatedText(QPainter& painter, QPointF topLeft, const QString& text, const QFont& font, double angleDegrees);

} // namespace print
