#include "layers/LayerSections.h"

#include "core/ProjectFields.h"
#include "core/SectionStore.h"
#include "platform/db/TextCompare.h"

#include <initializer_list>

namespace layers {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

namespace {

// "a, b, c" of the fields' names.
QString names(std::initializer_list<std::reference_wrapper<const fld::Field>> fields) {
    QString out;
    for (const fld::Field& f : fields) {
        if (!out.isEmpty()) out += QStringLiteral(", ");
        out += f.text();
    }
    return out;
}

// A reading that sorts before the centre reading ("C", 0) in the reading index
// (side before "C", or "C" with a negative offset): not among those read from
// the centre on.
bool beforeCentre(const QString& side, double oft) {
    const int c = db::compareText(side, u"C");
    return c < 0 || (c == 0 && oft < 0);
}

std::optional<double> levelAt(const db::Statement& q, int col) {
    if (q.ColumnIsNull(col)) return std::nullopt;
    return q.ColumnDouble(col);
}

} // namespace

std::optional<SectionWidths> sectionWidths(db::Database& db, const QString& chn) {
    const std::optional<store::Row> r = store::readRow(db, ls::chn, chn);
    if (!r) return std::nullopt;
    auto width = [&r](const fld::Field& f) -> std::optional<double> {
        const QVariant v = r->stored(f);
        if (!v.isValid()) return std::nullopt;
        return v.toDouble();
    };
    return SectionWidths{width(ls::LRW), width(ls::RRW), width(ls::LExCrW)};
}

std::vector<CrustSection> crustSections(db::Database& db) {
    std::vector<CrustSection> out;
    {
        db::Statement q = db.Prepare(QStringLiteral("SELECT ") + names({ls::chn, ls::Grl, ls::Lok}) +
                                     QStringLiteral(" FROM ") + ls::def.text() + QStringLiteral(" ORDER BY ") +
                                     ls::chn.text() + QStringLiteral(", rowid"));
        while (q.Step()) out.push_back({q.ColumnText(0), q.ColumnDouble(1), q.ColumnInt(2) != 0, false, std::nullopt});
        q.Reset();
    }
    db::Statement q = db.Prepare(QStringLiteral("SELECT ") + names({cs::chn, cs::Grl}) + QStringLiteral(" FROM ") +
                                 cs::def.text() + QStringLiteral(" WHERE ") + cs::Side.text() +
                                 QStringLiteral(" = ? AND ") + cs::oft.text() + QStringLiteral(" = ? ORDER BY ") +
                                 cs::chn.text() + QStringLiteral(", rowid"));
    q.Bind(1, QStringLiteral("C"));
    q.Bind(2, 0.0);
    size_t i = 0;
    while (q.Step() && i < out.size()) {
        const QString c = q.ColumnText(0);
        while (i < out.size() && db::textLess(out[i].chn, c)) ++i;
        if (i < out.size() && db::textEqual(out[i].chn, c) && !out[i].hasCentre) {
            out[i].hasCentre = true;
            out[i].centreGrl = levelAt(q, 1);
        }
    }
    q.Reset();
    return out;
}

void writeCrustAttach(db::Database& db, const CrustAttach& attach) {
    for (const CrustLevelChange& c : attach.changes) {
        store::Row section(ls::def);
        section.set(ls::FRL, c.FRL);
        section.set(ls::lyr, qlonglong(c.lyr));
        store::updateRows(db, section, ls::chn, c.chn);
        if (!c.centreFRL) continue;
        store::Row centre(cs::def);
        centre.set(cs::FRL, *c.centreFRL);
        store::updateCentreReading(db, c.chn, centre);
    }
}

std::vector<ChartSection> chartSections(db::Database& db, const core::ChainageRange& range) {
    std::vector<ChartSection> out;
    {
        db::Statement q = db.Prepare(
            QStringLiteral("SELECT ") +
            names({ls::chn, ls::SElev, ls::LCamW, ls::LCamH, ls::RCamW, ls::RCamH, ls::Rem2, ls::Lok}) +
            QStringLiteral(" FROM ") + ls::def.text() + QStringLiteral(" WHERE ") + ls::chn.text() +
            QStringLiteral(" >= ? ORDER BY ") + ls::chn.text() + QStringLiteral(", rowid"));
        q.Bind(1, range.from);
        while (q.Step()) {
            ChartSection s;
            s.chn = q.ColumnText(0);
            if (!out.empty() && db::textLess(range.to, s.chn)) break;
            s.SElev = q.ColumnText(1);
            s.LCamW = q.ColumnDouble(2);
            s.LCamH = q.ColumnDouble(3);
            s.RCamW = q.ColumnDouble(4);
            s.RCamH = q.ColumnDouble(5);
            s.Rem2 = q.ColumnText(6);
            s.Lok = q.ColumnInt(7) != 0;
            out.push_back(std::move(s));
        }
        q.Reset();
    }
    if (out.empty()) return out;

    db::Statement q = db.Prepare(QStringLiteral("SELECT ") + names({cs::chn, cs::Side, cs::oft, cs::Grl, cs::FRL}) +
                                 QStringLiteral(" FROM ") + cs::def.text() + QStringLiteral(" WHERE ") +
                                 cs::chn.text() + QStringLiteral(" >= ? AND ") + cs::chn.text() +
                                 QStringLiteral(" <= ? ORDER BY ") + names({cs::chn, cs::Side, cs::oft}) +
                                 QStringLiteral(", rowid"));
    q.Bind(1, out.front().chn);
    q.Bind(2, out.back().chn);
    // The side texts, shared rather than one copy a reading.
    const QString C = QStringLiteral("C"), L = QStringLiteral("L"), R = QStringLiteral("R");
    size_t i = 0;
    while (q.Step()) {
        const QString c = q.ColumnText(0);
        while (i < out.size() && db::textLess(out[i].chn, c)) ++i;
        if (i == out.size()) break;
        if (!db::textEqual(out[i].chn, c)) continue;
        QString side = q.ColumnText(1);
        const double oft = q.ColumnDouble(2);
        if (beforeCentre(side, oft)) continue;
        if (side == C) side = C;
        else if (side == L) side = L;
        else if (side == R) side = R;
        out[i].readings.push_back({side, float(oft), levelAt(q, 3), levelAt(q, 4)});
    }
    q.Reset();
    return out;
}

void writeFormationRaise(db::Database& db, const FormationRaise& raise) {
    db::Statement st = db.Prepare(QStringLiteral("UPDATE ") + cs::def.text() + QStringLiteral(" SET ") +
                                  cs::FRL.text() + QStringLiteral(" = ? WHERE ") + cs::chn.text() +
                                  QStringLiteral(" = ? AND ") + cs::Side.text() + QStringLiteral(" = ? AND ") +
                                  cs::oft.text() + QStringLiteral(" = ?"));
    for (const RaisedSection& s : raise.raised)
        for (const RaisedReading& r : s.readings) {
            st.Bind(1, r.FRL);
            st.Bind(2, s.chn);
            st.Bind(3, r.Side);
            st.Bind(4, double(r.oft));
            st.Run();
        }
}

} // namespace layers
