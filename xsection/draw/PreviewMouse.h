#pragma once
// The mouse on the preview sheet: the hover marker on the ground line's
// vertices, picking a vertex with the left button and dragging it (the level,
// and the offset while ortho is off), the tips beside it, the pointer
// read-out, panning with the middle button (or the left one in pan mode), and
// closing with the right button. Positions are pixels of the sheet; the frame
// around it has its own press and move. The drag moves only the drag table's
// ends; the section is written back on release.
#include "xsection/draw/PreviewSheet.h"

#include <QPointF>
#include <QString>

namespace ui {
class GridModel;
}

namespace draw {

namespace button {
constexpr int Left = 1, Right = 2, Middle = 4;
}

struct Marker {
    bool visible = false;
    bool red = false;        // from a left press until the release
    QPointF topLeft;         // 7 × 7 pixels around the vertex
};

struct Tip {
    bool visible = false;
    QPointF topLeft;
    QString text;
};

// A picked reading and where the drag has taken it.
struct Pick {
    bool active = false;     // a left press found a vertex; until the release
    bool dragged = false;    // the pointer moved it since the press
    float offset = 0;        // the reading's offset, negative left, 0 the centre
    float level = 0;         // its level when picked
    float newOffset = 0;
    float newLevel = 0;
};

class PreviewMouse {
public:
    enum class Release { Nothing, Close, Recalculate };

    // The sheet whose drag table the mouse moves; it must outlive the calls.
    void setSheet(SheetModel* sheet) { sheet_ = sheet; }

    // Sheet events; `buttons` of a move is the set held (5, left and middle
    // together, counts as neither).
    void press(int button, QPointF at);
    // The distance the sheet is to move when the move pans it, else (0, 0).
    QPointF move(int buttons, QPointF at);
    Release release(int button, QPointF at);
    // Frame events (pixels of the frame).
    void framePress(QPointF at);
    QPointF frameMove(int buttons, QPointF at);
    void escape();             // Esc: pan mode off, marker hidden
    void toggleOrtho() { ortho = !ortho; }

    bool ortho = true;         // "Ortho ON": a drag changes only the level
    bool panOn = false;
    // The pick a left release ended: write it back (writeDraggedReading).
    Pick released;
    Marker marker;
    Tip tip, tip2;             // side and level; height above the gutter formation
    QString readout;           // lblCo
    Pick pick;

    // Level of a pixel row and offset of a pixel column.
    double levelAt(double y) const;
    double offsetAt(double x) const;

private:
    void dragStep(DragEnd& end, QPointF at);
    void setTips(float offset, float level);

    SheetModel* sheet_ = nullptr;
    QPointF down_, down2_;
};

// Writes a dragged reading back into the grid: the G.R.L. rounded to the
// level step and, with ortho off, the offset in "#0.00". Rows are found by
// side ("Left", "Right") and offset; offset 0 is the centre row. Returns the
// rows written.
int writeDraggedReading(ui::GridModel& grid, const Pick& pick, const QString& roundStep, bool ortho);

} // namespace draw
