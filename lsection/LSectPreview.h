#pragma once
// The on-screen L-section preview (frmPrvLSect): the table of the L-section
// window laid out as a sheet of lines, texts and points in centimetres (x to
// the right, y downwards) — level scale, title and name of work, graph over
// the profile area, band captions, rulings and values, ground and formation
// profile — and its painting at any size.
#include "platform/ui/GridModel.h"

#include <QPointF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace lsection {

struct PreviewLine {
    double x1, y1, x2, y2;
    uint32_t colour; // 0x00BBGGRR
};

// A text placed by the top-left corner of its first line; an upright text
// reads upwards from the left end of its base line.
struct PreviewText {
    double x, y;
    QString text;
    bool bold = false;
    bool upright = false;
};

struct PreviewPoint {
    double x, y;
};

struct PreviewSheet {
    double width = 0, height = 0; // centimetres
    float fontSize = 7;           // points
    int datum = 0;
    double x0 = 6, y0 = 0;        // left end and base line of the profile area
    std::vector<PreviewLine> lines;
    std::vector<PreviewText> texts;
    std::vector<PreviewPoint> points; // the ground profile's vertices
};

// What the preview reads besides the table.
struct PreviewInput {
    QString txtDtm, lblMn, lblMx;         // L-section window: datum, lowest and highest level
    QString cboHScale = QStringLiteral("1000"), txtVScale = QStringLiteral("100");
    QString nameOfWork;                   // the first row of the project information
    QString txtChn;                       // the main window's section chainage
};

// Colours of the preview.
inline constexpr uint32_t kPreviewFrame = 0x000064u;   // RGB(100, 0, 0)
inline constexpr uint32_t kPreviewMinor = 0xC8E6C8u;   // RGB(200, 230, 200)
inline constexpr uint32_t kPreviewMajor = 0xC8C8FAu;   // RGB(250, 200, 200)
inline constexpr uint32_t kPreviewGround = 0x004080u;  // RGB(128, 64, 0)
inline constexpr uint32_t kPreviewFore = 0;

// Lays out the preview of the table (rows 1 to n). The sheet follows the
// window's scales (a scale that is not a number above 0 counts as 1:1000
// and 1:100), starts at the first chainage and is as large as its content.
// The datum is the typed one rounded to a whole metre, kept between 50 m
// below the lowest level and the lowest level.
PreviewSheet buildPreview(const ui::GridModel& table, const PreviewInput& in);

// Paints the sheet at `pixelsPerCm`, its top-left corner at `origin`.
void paintPreview(QPainter& p, const PreviewSheet& sheet, double pixelsPerCm, QPointF origin = {});

} // namespace lsection
