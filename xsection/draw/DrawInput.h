#pragma once
// What the section drawing reads: the section in the editor (the reading grid,
// the template and layer panels, the area labels) and the drawing settings of
// the main window's settings frame, taken as they stand when Draw is pressed.
#include "xsection/design/AreaLabels.h"
#include "xsection/design/LayerPanel.h"
#include "xsection/design/TemplatePanel.h"

#include <QString>
#include <array>

class MainState;

namespace ui {
class GridModel;
}

namespace draw {

struct DrawSettings {
    QString cboScale = QStringLiteral("100");   // drawing scale 1 : N
    QString cboDigit = QStringLiteral("2");     // decimals of the area texts
    QString txtTmpl = QStringLiteral("12");     // X of the centre line on the sheet
    bool chkDist = true;                        // "Keep Miniumn Distance between TEXT"
    QString txtDist = QStringLiteral("0.25");
    // Colours of the ground line, formation line, G.R.L., F.R.L., offset,
    // filling and cutting texts.
    std::array<QString, 7> txtCol{QStringLiteral("ByLayer"), QStringLiteral("ByLayer"), QStringLiteral("ByLayer"),
                                  QStringLiteral("ByLayer"), QStringLiteral("ByLayer"), QStringLiteral("ByLayer"),
                                  QStringLiteral("ByLayer")};
    bool chkGLD = false;                        // "Dashed Ground Line"
    bool chkFLD = true;                         // "Dashed Formation Line"
    int optArea = 0;                            // area mode (AreaMode)
    bool chkNilQty = true;                      // "Don't Write -Nil- Qty."
    bool chkGutArea = true;                     // "Show Gutter Area"

    // The main window's settings and scale; the editor's own options (gutter
    // texts, text spacing) are passed in.
    static DrawSettings from(MainState& main, bool chkGutArea, bool chkDist, const QString& txtDist);
};

// The section as the drawing reads it. The referenced objects must outlive the
// call; nothing in them is changed.
struct SectionSnapshot {
    const ui::GridModel& grid;
    const design::TemplatePanel& tpl;           // txtChn, txtDtm, camber, widths, txtFillTxt, chkCmCr
    const design::LayerPanel& layers;
    const design::AreaLabels& labels;
    DrawSettings settings;
    bool batch = false;                         // a batch run is drawing
};

} // namespace draw
