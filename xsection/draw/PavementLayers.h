#pragma once
// The road crust on the section drawing: the pavement outline with its camber
// or superelevation and shoulders, the ticked layers of the layer panel in
// their three groups (upper layers 0 to 7, full-length layers 8 and 9,
// widening layers 10 to 14), and the column of area texts.
#include <QPointF>
#include <array>

namespace design {
class TemplatePanel;
class LayerPanel;
} // namespace design

namespace draw {

struct PavementOutline {
    double T = 0;                   // crust thickness: ticked rows 0 to 9
    std::array<double, 10> top{};   // depth of a ticked row's top below the pavement top
    std::array<double, 10> bottom{};
    // O0 left formation edge, O1 left top of the crust's outer face, O2 left
    // carriageway edge, O3 crown, O4, O5, O6 the same on the right.
    std::array<QPointF, 7> O{};
};

// The outline for a centre line at `centreX`, `sheet` drawing units per metre,
// the datum and the centre reading's F.R.L. With Mirror ticked the right-hand
// camber boxes read as the left-hand ones. T is 0 when no row 0 to 9 is
// ticked with a thickness (nothing is drawn then).
PavementOutline pavementOutline(const design::TemplatePanel& tpl, const design::LayerPanel& layers, double centreX,
                                double sheet, double datum, double frlCentre);

} // namespace draw
