#pragma once
// The layer statement frmStmtLyr ("Layer Statement"): for the NLay rows of a
// chainage range, the area of each main layer in use (slots 0 to 9) and of the
// shoulder at every chainage and, from the second chainage on, the distance,
// the mean of the two end areas and the quantity, with a Total row; its
// comma-separated export; and the range it showed last, kept in tm1.tmp of
// the project folder.
#include "platform/ui/BatchProgress.h"
#include "core/StatementRange.h"
#include "layers/LayerRecord.h"
#include "platform/ui/GridModel.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace layers {

inline const QString kNoLayerRows = QStringLiteral("There is no records of Layer");
inline const QString kNoLayersDefined = QStringLiteral("There is no Layers Define...");
inline const QString kLayerRangeFile = QStringLiteral("tm1.tmp");

using ui::Progress;

class LayerStatement {
public:
    enum class Result {
        Done,       // the grid holds the statement; tm1.tmp holds its range
        NoRows,     // kNoLayerRows: nothing changed
        NoLayers,   // kNoLayersDefined: the grid keeps what it showed
    };

    LayerStatement();

    ui::GridModel MSFG;

    // Show: `rows` are the NLay rows whose chn lies from From to To, in chn
    // order. A layer is in use when it is ticked at any of them and takes the
    // name stored where it is first ticked ("" when none was stored); each
    // row's area of a layer in use counts whether or not it is ticked there.
    // After a statement is shown its range is written to tm1.tmp of
    // `projectFolder` (unless that is empty).
    Result show(const core::ChainageRange& range, const std::vector<store::NLayRow>& rows, const QString& projectFolder,
                const Progress& progress = {});

    // The range of the statement the grid shows, if any.
    const std::optional<core::ChainageRange>& shown() const { return shown_; }

    // The export file: project folder + "LayersQty" + From + "to" + To + ".csv"
    // of the range shown (else of `boxes`), chainage characters only.
    QString exportPath(const QString& projectFolder, const core::ChainageRange& boxes) const;
    // Writes the export; returns the message "File <path> is Generated".
    QString exportTo(const QString& projectFolder, const core::ChainageRange& boxes, const QString& nameOfWork,
                     const Progress& progress = {}) const;

private:
    std::optional<core::ChainageRange> shown_;
};

// The export's bytes: the name-of-work line, "Layers Quantity", the two
// heading rows, one line per grid row from row 2 on with the chainage in
// kilometres as a number between blanks, then an empty line; every cell
// followed by a comma, CR LF line ends.
QByteArray layerStatementCsv(const ui::GridModel& g, const QString& nameOfWork, const Progress& progress = {});

// The range the window opens with: `defaults` (the first and last chainage)
// with From replaced by line 1 and To by line 2 of tm1.tmp when the file has
// them; a missing, short or unreadable file leaves the defaults.
core::ChainageRange readLayerRange(const QString& projectFolder, const core::ChainageRange& defaults);
void writeLayerRange(const QString& projectFolder, const core::ChainageRange& range);

} // namespace layers
