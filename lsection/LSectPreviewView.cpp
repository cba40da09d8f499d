/*
 * Shows a PreviewSheet in a widget and lets the user drag it around. Painting goes through
 * paintPreview at the screen's logical DPI, converted to pixels per centimetre, with offset_ as
 * the sheet's top-left corner. A press records where the drag began and the offset at that moment;
 * each move then sets the offset to that stored value plus the distance travelled. setSheet puts
 * the offset back to zero, so a new sheet always starts at the widget's corner.
 */
#include "lsection/LSectPreviewView.h"

#include <QMouseEvent>
#include <QPainter>

namespace lsection {

LSectPreviewView::LSectPreviewView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
}

void LSectPreviewView::setSheet(PreviewSheet sheet) {
    sheet_ = std::move(sheet);
    offset_ = {};
    update();
}

void LSectPreviewView::setOffset(QPointF offset) {
    offset_ = offset;
    update();
}

// There are 2.54 cm to an inch, so 96 logical dpi gives about 37.8 pixels per centimetre.
double LSectPreviewView::pixelsPerCm() const { return logicalDpiX() / 2.54; }

void LSectPreviewView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPreview(p, sheet_, pixelsPerCm(), offset_);
}

void LSectPreviewView::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position().toPoint();
    offsetAtPress_ = offset_;
    panning_ = true;
}

void LSectPreviewView::mouseMoveEvent(QMouseEvent* event) {
    const Qt::MouseButtons b = event->buttons();
    // Only a drag with exactly the left button or exactly the middle button pans; holding both
    // buttons moves nothing.
    if (!panning_ || (b != Qt::LeftButton && b != Qt::MiddleButton)) return;
    setOffset(offsetAtPress_ + (event->position().toPoint() - pressedAt_));
}

void LSectPreviewView::mouseReleaseEvent(QMouseEvent*) { panning_ = false; }

} // namespace lsection
