#pragma once
// The preview sheet of the section in the editor as a plain model: the sheet's
// scale and origin, its lines and texts with their pixel positions, the ground
// line's drag table and the cross marks of the template, computed from the
// reading grid and the main window's settings. A widget paints it; the mouse
// handlers hit-test and move the drag table; nothing here needs a screen.
//
// The sheet is 30 × 22.7 sheet centimetres: u pixels a centimetre (the smaller
// of width / 30 and height / 22.7), the origin X0 = 6u, Y0 = 13.3u (the datum
// line), y growing downwards. A reading at offset o (negative left) and level L
// lies at x = X0 + centre X × u + o × PxM, y = Y0 − (L − datum) × PxM, with PxM
// the pixels per metre of ground, u × 100 / scale rounded. The datum is the
// datum box rounded to whole metres.
#include "xsection/design/AreaLabels.h"
#include "xsection/draw/DragTable.h"

#include <QFont>
#include <QPointF>
#include <QSize>
#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <vector>

namespace ui {
class GridModel;
}

namespace draw {

// Colours as 0x00BBGGRR.
struct SheetLine {
    QPointF from, to;
    uint32_t colour = 0;
    int width = 1;
    Qt::PenStyle style = Qt::SolidLine;
};

// Fonts are given in pixels, so that the sheet looks the same on any device.
constexpr int SheetFontPixels = 11;        // 8 points
constexpr int TitleFontPixels = 21;        // 16 points
constexpr int TurnedFontPixels = 12;
inline const QString SheetFace = QStringLiteral("Microsoft Sans Serif");
// The sheet's face at a size in pixels.
QFont sheetFont(int pixels, bool bold);

struct SheetText {
    QString text;
    // Horizontal text: the top-left corner of its cell. Turned text (reading
    // upwards): the corner the text starts from, half its height left of the
    // x it is centred on.
    QPointF at;
    int pixels = SheetFontPixels;
    bool bold = false;
    bool turned = false;
    uint32_t colour = 0;
};

// Widths and heights of texts in the sheet's fonts.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double width(const QString& text, int pixels, bool bold) const = 0;
    virtual double lineHeight(int pixels) const = 0;
};
// The fonts' own metrics.
const TextMetrics& fontMetrics();

// What the sheet is drawn from, read afresh at every drawing.
struct SheetInput {
    const ui::GridModel* grid = nullptr;     // the reading grid
    QSize picture{1200, 908};                // the sheet picture in pixels
    QString cboScale = QStringLiteral("100");
    QString txtLW, txtRW;                    // formation widths
    QString txtDtm;                          // datum
    QString txtTmpl = QStringLiteral("12");  // centre X, sheet centimetres from X0
    QString txtChn;
    bool chkDist = true;
    QString txtDist = QStringLiteral("0.25");
    bool chkBKG = true;                      // "With Background Graph"
    bool chkUPto = true;                     // "Up to Max RL."
    std::array<QString, 3> dddd;             // name of work, sub-division, division
    bool dashGL = false, dashFL = false;     // dashed ground and formation line
    // Area annotation.
    int optArea = 0;
    QString cboDigit = QStringLiteral("2");
    QString txtFillTxt = QStringLiteral("Filling");
    bool chkNilQty = true;
    design::AreaLabels labels;
};

// One reading of the sheet's reading table, left to right.
struct SheetReading {
    int gridRow = 0;
    bool computed = false;   // inserted by the check
    float textX = 0;         // metres from the centre line of its value texts
    float offset = 0;        // negative on the left
    float grl = 0, frl = 0;  // above the datum; 0 when the cell is 0 or empty
    float filling = 0, cutting = 0, area = 0;
};

struct CrossMark {
    SheetLine vertical, horizontal;
};

struct SheetModel {
    QSize size;
    double u = 0;            // pixels per sheet centimetre
    int X0 = 0, Y0 = 0;      // origin: left edge of the frame, datum line
    float ScF = 1;           // metres of ground per sheet centimetre
    int PxM = 0;             // pixels per metre of ground
    int DtmRL = 0;           // datum, whole metres
    float CtrX = 12, LEdgX = 0, REdgX = 0;
    float LGutFrl = 0, RGutFrl = 0;   // F.R.L. above the datum of the Rem 10 readings
    float graphHeight = 0;   // whole metres of graph above the datum (at most 9)
    bool scaleReset = false; // the scale box read 0: "100" was written into it
    std::vector<SheetReading> readings;
    std::vector<SheetLine> lines;     // in painting order
    std::vector<SheetText> texts;     // in painting order
    std::vector<DragSegment> ground;  // the drag table
    std::array<CrossMark, 3> marks;   // centre line, left and right formation edge

    // Pixel position of a point of the section, and back (one factor both ways).
    double xOf(double offset) const { return X0 + CtrX * u + offset * PxM; }
    double yOf(double height) const { return Y0 - height * PxM; }
    double offsetAt(double x) const { return (x - X0 - CtrX * u) / PxM; }
    double heightAt(double y) const { return (Y0 - y) / PxM; }
};

SheetModel buildSheet(const SheetInput& in, const TextMetrics& metrics = fontMetrics());

// The area lines of the sheet: a text wider than 425 pixels breaks after the
// first "]" at which its start is wider than that.
QStringList breakAreaText(const QString& text, const TextMetrics& metrics);

} // namespace draw
