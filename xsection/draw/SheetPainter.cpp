/*
 * Paints a SheetModel onto any QPainter in a fixed order: a white page, the sheet's lines and
 * texts, then the ground segments and template cross marks on top. The preview paints the mouse's
 * marks after the sheet. Printing scales the same paint to fit one page. Each function saves and
 * restores the painter, so callers keep their pen, font and transform.
 */
#include "xsection/draw/SheetPainter.h"

#include "platform/print/Printer.h"
#include "platform/print/RotatedText.h"
#include "platform/vb/Vb.h"
#include "xsection/draw/PreviewMouse.h"

#include <QFontMetricsF>
#include <QPainter>

namespace draw {

namespace {

void paintLine(QPainter& p, const SheetLine& l) {
    QPen pen(vb::toQColor(l.colour));
    pen.setWidth(l.width);
    pen.setStyle(l.style);
    p.setPen(pen);
    p.drawLine(l.from, l.to);
}

} // namespace

void paintSheet(QPainter& p, const SheetModel& s) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Filled first at the sheet's own size, so everything drawn afterwards lies over it.
    p.fillRect(QRectF(0, 0, s.size.width(), s.size.height()), Qt::white);
    for (const SheetLine& l : s.lines) paintLine(p, l);
    for (const SheetText& t : s.texts) {
        p.setPen(vb::toQColor(t.colour));
        if (t.turned) {
            // Turned texts are drawn at 90 degrees in the legacy sheet face at weight 400. Plain
            // texts use the sheet font with its bold flag.
            print::drawRotatedText(p, t.at, t.text, print::legacyFont(SheetFace, t.pixels, 400), 90);
        } else {
            const QFont f = sheetFont(t.pixels, t.bold);
            p.setFont(f);
            // drawText puts the baseline at the point given, so the ascent is added to make t.at
            // the text's top-left.
            p.drawText(t.at + QPointF(0, QFontMetricsF(f, p.device()).ascent()), t.text);
        }
    }
    // The ground line and the template's marks stand above the sheet.
    for (const DragSegment& seg : s.ground)
        paintLine(p, {seg.end[0].at, seg.end[1].at, vb::RGB(255, 0, 0), 1, seg.dotted ? Qt::DotLine : Qt::SolidLine});
    for (const CrossMark& m : s.marks) {
        paintLine(p, m.vertical);
        paintLine(p, m.horizontal);
    }
    p.restore();
}

void paintMouse(QPainter& p, const PreviewMouse& m) {
    p.save();
    if (m.marker.visible) {
        QPen pen(m.marker.red ? Qt::red : Qt::blue);
        pen.setWidth(3);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The marker is an unfilled 7 × 7 square at its top-left, red or blue as the marker says.
        p.drawRect(QRectF(m.marker.topLeft, QSizeF(7, 7)));
    }
    const QFont f = sheetFont(SheetFontPixels, true);
    p.setFont(f);
    // The ascent is measured on the painter's own device, so each tip's top-left lands where
    // given.
    const double ascent = QFontMetricsF(f, p.device()).ascent();
    if (m.tip.visible) {
        p.setPen(Qt::red);
        p.drawText(m.tip.topLeft + QPointF(0, ascent), m.tip.text);
    }
    if (m.tip2.visible) {
        p.setPen(Qt::blue);
        p.drawText(m.tip2.topLeft + QPointF(0, ascent), m.tip2.text);
    }
    p.restore();
}

void printSheet(const SheetModel& s, print::Printer& printer, float prnFont) {
    printer.setOrientation(print::Printer::Landscape);
    printer.begin();
    // Example: a print font of 0 sets size 11.25, and a print font of 7 sets 10.
    printer.setFontSize((prnFont == 0 ? 8.25 : prnFont) + 3);
    QPainter& p = printer.painter();
    const QPaintDevice* page = p.device();
    // One factor for both axes, the smaller of the two fits, so the sheet keeps its shape and lies
    // wholly on the page.
    const double k = std::min(double(page->width()) / s.size.width(), double(page->height()) / s.size.height());
    p.save();
    p.scale(k, k);
    paintSheet(p, s);
    p.restore();
    printer.end();
    // The printer goes back to portrait after the page.
    printer.setOrientation(print::Printer::Portrait);
}

} // namespace draw
