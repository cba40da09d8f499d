#pragma once
// The design and area procedures of the section in the editor, working on the
// reading grid and the editor's panels:
//   ChkMe    the section check: formation, meet points, inserted rows, levels,
//            its one message, then the areas;
//   CalCal   cut, fill and gutter areas, and the crossing rows;
//   CalMis   blank levels filled by interpolation (before a Cal);
//   FndDtm   the datum of the section drawing;
//   Clr      removal of the computed rows;
//   ShlderArea  shoulder and full-length layer areas (the layer record's own).
// The object holds references only; the editor owns the grid, the panels, the
// labels and the environment.
//
// Failures: ChkMe, CalCal, FndDtm, Clr and ShlderArea report their own (a
// message box tagged "OrvaneMain-ChkMe-", "OrvaneMain-Cal2", ...; during a batch
// run the check logs instead). CalMis raises vb::Error for its caller to report.
// A division by zero or a value out of the Single range is always such a
// failure: no infinite or undefined number is written.
//
// Nothing here moves the keyboard focus: moving it is the widgets' business,
// so no failure is ever passed over as a focus move's.
#include "platform/ui/GridModel.h"
#include "xsection/design/AreaLabels.h"
#include "xsection/design/DesignEnv.h"
#include "xsection/design/LayerPanel.h"
#include "xsection/design/TemplatePanel.h"

namespace design {

enum class CheckResult {
    Designed,      // the check reached its message step (its message, if any, was reported)
    NoReadings,    // the grid holds no reading besides the centre: nothing done
    Refused,       // the check stopped at its message (the readings or the template were
                   // refused, or a side could not be laid out): the areas are measured on
                   // the grid as it was left, and the section is not checked
    Failed,        // a run-time failure ended the check (reported); the section is not checked
};

class SectionDesign {
public:
    SectionDesign(ui::GridModel& grid, TemplatePanel& tpl, LayerPanel& layers, AreaLabels& labels,
                  DesignEnv& env)
        : grid(grid), tpl(tpl), layers(layers), labels(labels), env(env) {}

    CheckResult ChkMe();
    // False when a failure ended the calculation (reported with "OrvaneMain-Cal2").
    bool CalCal();
    void CalMis();
    // True when the grid holds a reading besides the centre row.
    bool FndDtm();
    void Clr();
    void ShlderArea() { layers.ShlderArea(); }

    ui::GridModel& grid;
    TemplatePanel& tpl;
    LayerPanel& layers;
    AreaLabels& labels;
    DesignEnv& env;
};

} // namespace design
