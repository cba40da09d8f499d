#pragma once
// Apply of the pavement layer editor: the NLay rows it writes, chainage by
// chainage, from the rows the editor shows.
//
// A ticked slot writes its flag and each value that carries one (a name not
// empty, a number not 0, a colour below 257 as its whole part); an unticked
// slot writes only its flag False and keeps its stored values. The areas of
// the full-length slots 9 and 15 are derived from the chainage's own section
// widths when the editor shows no area for them.
#include "layers/LayerEditor.h"
#include "layers/LayerRecord.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace layers {

// The LSect fields the full-length areas take; an empty field is Null.
struct SectionWidths {
    std::optional<double> LRW, RRW, LExCrW;
};

struct LayerSave {
    std::optional<store::NLayRow> row;   // the row to store; nothing when the save failed
    QString failure;              // why it failed
    // Area labels of slots 9 and 15 after a derivation (unchanged otherwise).
    QString lblArea9, lblArea15;
};

// SaveRec for chainage `chn`: its stored row (nullptr: a new row) and its
// section widths (nullptr: the chainage has no section; no area is derived).
// A derivation that meets an empty width fails the chainage ("Invalid use of
// Null") and stores nothing.
LayerSave saveLayers(const LayerEditor& ed, const QString& chn, const store::NLayRow* stored, const SectionWidths* section);

// Where Apply finds a chainage's stored layer row and section widths.
struct LayerSources {
    std::function<std::optional<store::NLayRow>(const QString& chn)> stored;
    std::function<std::optional<SectionWidths>(const QString& chn)> section;
};

struct ApplyOutcome {
    QString refusal;               // nothing is written: show this
    std::vector<store::NLayRow> writes;   // rows to store, one per chainage, in list order
    QStringList failed;            // chainages whose save failed
    QString message;               // to show when there is no refusal
};

inline const QString kApplied = QStringLiteral("Changes apply successfully..");
inline const QString kNoChainage = QStringLiteral("1st Open the Chainage whose Layers you want to change...");

// Apply: in chainage mode (lblChn not "All") the one chainage of lblChn, and
// the derived areas stay in the editor's labels; in list mode every entry of
// `list`, each deriving its full-length areas from its own widths, the labels
// unchanged. Refused before anything is written: chainage mode without a
// chainage, a ticked slot's colour outside 0 to 256, a name longer than the
// name field. The message names the chainages that failed. `progress` is told
// the percent of the list done.
ApplyOutcome applyLayers(LayerEditor& ed, const QString& lblChn, const QStringList& list, const LayerSources& src,
                         const std::function<void(int percent)>& progress = {});

} // namespace layers
