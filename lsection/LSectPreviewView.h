#pragma once
// The sheet of the L-section preview on screen: paints a PreviewSheet at the
// screen's centimetres and pans it while the left or middle button drags.
// Hovering does nothing.
#include "lsection/LSectPreview.h"

#include <QPoint>
#include <QWidget>

namespace lsection {

class LSectPreviewView : public QWidget {
    Q_OBJECT
public:
    explicit LSectPreviewView(QWidget* parent = nullptr);

    void setSheet(PreviewSheet sheet);
    const PreviewSheet& sheet() const { return sheet_; }
    // Where the sheet's top-left corner stands, in pixels.
    QPointF offset() const { return offset_; }
    void setOffset(QPointF offset);
    double pixelsPerCm() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PreviewSheet sheet_;
    QPointF offset_;
    QPoint pressedAt_;
    QPointF offsetAtPress_;
    bool panning_ = false;
};

} // namespace lsection
