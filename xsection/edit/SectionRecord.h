#pragma once
// A stored section and the editor's panels, both ways, without a widget: the
// load puts a section read from the store (core/SectionStore.h) into the
// template panel, the area labels, the reading grid and the layer record; the
// save takes them back into the rows the store writes. The template's fields
// come from the template record (xsection/design/TemplateRecord.h).
#include "core/SectionStore.h"
#include "xsection/design/AreaLabels.h"
#include "xsection/design/LayerPanel.h"
#include "xsection/design/TemplatePanel.h"
#include "xsection/design/TemplateRecord.h"
#include "platform/ui/GridModel.h"

#include <QString>

#include <vector>

namespace edit {

// ---- load -----------------------------------------------------------------------------------------

// The template panel at its defaults (xsection/design/TemplateRecord.h).
using design::resetTemplate;
// The layer record's rows 0 to 9 unticked with their default texts.
void resetLayers(design::LayerPanel& layers);

// The template panel (and "Work Complete") from a section row, the panel at
// its defaults before.
void showTemplate(design::TemplatePanel& tpl, const store::Row& row);
// The area labels from a section row: "--" for an area that is not set.
void showAreas(design::AreaLabels& labels, const store::Row& row);

// The whole levels of a section's readings: the lowest and the highest above 0.
struct LevelRange {
    int minRL = 32000;
    int maxRL = 0;
};
// Fills the laid-out reading grid from the readings (the centre first): the
// side names, numbers as "#0.00#", the computed rows coloured, and with
// `alignBySide` each offset aligned to its side. Returns the level range, its
// lowest level lowered by one when the range is less than 7 m.
LevelRange showReadings(ui::GridModel& grid, const std::vector<store::Row>& readings, bool alignBySide);

// The layer record's rows 0 to 9 from a layer row (unticked without one);
// true when there is a layer row.
bool showLayers(design::LayerPanel& layers, const std::optional<store::Row>& row);

// ---- save -----------------------------------------------------------------------------------------

// The readings of the grid to store: the centre row, then every row with a
// side of "L" or "R". An empty row (no side, no offset, no level) is passed
// over; a row with values but no side gives `message`, and nothing is stored.
struct GridReadings {
    std::vector<store::Row> rows;
    QString message;
};
GridReadings gridReadings(const ui::GridModel& grid);

// The section row of the panels (xsection/design/TemplateRecord.h).
using design::sectionRowOf;
// The layer row of the layer record's rows 0 to 9: each layer's tick, and the
// values of a ticked layer that are given (a colour above 256 is none); the
// shoulder area when it is above 0.
store::Row layerRowOf(const design::LayerPanel& layers);

// What storing the editor's section did.
struct StoreOutcome {
    bool stored = false;
    QString failure;   // the database's description when nothing was stored
    int number = 0;    // and its error number
};
// Stores the section: its row, the readings and (withLayers) the layer row, in
// one transaction; `replace` overwrites the chainage's stored row.
StoreOutcome storeSection(db::Database& db, const QString& chn, bool replace, store::Row row,
                          std::vector<store::Row> readings, std::optional<store::Row> layers);

} // namespace edit
