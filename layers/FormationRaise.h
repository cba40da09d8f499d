#pragma once
// The formation raise of the laying chart (Ctrl+Enter on "&Correct"): the
// formation levels of every chainage of the range whose least layer depth is
// below a minimum height are lifted by the shortfall.
#include "core/StatementRange.h"
#include "layers/LayingChart.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace layers {

// A reading's new formation level (CSect.FRL, found by chn, Side, oft).
struct RaisedReading {
    QString Side;
    float oft = 0;
    double FRL = 0;
    bool operator==(const RaisedReading&) const = default;
};
struct RaisedSection {
    QString chn;
    float lift = 0;
    std::vector<RaisedReading> readings;
};
struct FormationRaise {
    std::vector<RaisedSection> raised;
    QStringList locked;   // chainages of the range left alone because they are locked
    QString message() const;
};
// Asked before the raise.
QString raiseQuestion(const core::ChainageRange& range, const QString& txtHtm);
// Over the chainages from From to To (text order, `sections` in index order):
// a chainage that is not locked and has a centre reading, whose least depth
// FRL − Grl (32-bit; readings with a zero or empty level ignored) is below the
// minimum height `txtHtm`, has the shortfall added to the FRL of each of its
// readings that has one. Only CSect.FRL changes: the section's row, areas and
// layers stay, so its areas need recalculating.
FormationRaise planFormationRaise(const core::ChainageRange& range, const std::vector<ChartSection>& sections,
                                  const QString& txtHtm);

} // namespace layers
