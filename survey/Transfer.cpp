#include "survey/Transfer.h"

#include "survey/SurveyGrids.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

#include <QHash>

namespace survey {
namespace {

// Keeps rows in the order their key first came, a later row with the same key
// replacing the earlier (replace) or being dropped (keep the first).
template <class Row, class Key>
class KeyedRows {
public:
    // True when the row was added or replaced an earlier one.
    bool put(const Key& key, Row row, bool replace) {
        auto it = index_.constFind(key);
        if (it == index_.constEnd()) {
            index_.insert(key, rows_.size());
            rows_.push_back(std::move(row));
            return true;
        }
        if (replace) rows_[*it] = std::move(row);
        return replace;
    }
    std::vector<Row> take() { return std::move(rows_); }
    // Room for n rows: the rows are large, and moving them as the list grows costs.
    void reserve(size_t n) {
        index_.reserve(qsizetype(n));
        rows_.reserve(n);
    }
    bool empty() const { return rows_.empty(); }

private:
    QHash<Key, size_t> index_;
    std::vector<Row> rows_;
};

// Chainage texts compared without regard to case, as the database compares
// them, each numbered once so that a reading's key is cheap to hash.
class ChainageNumbers {
public:
    uint32_t of(const QString& chn) {
        const QString folded = chn.toCaseFolded();
        auto it = numbers_.constFind(folded);
        if (it != numbers_.constEnd()) return *it;
        const uint32_t n = uint32_t(numbers_.size());
        numbers_.insert(folded, n);
        return n;
    }

private:
    QHash<QString, uint32_t> numbers_;
};

// CSect's key: the chainage, the side and the offset as stored (a Single).
struct ReadingKey {
    uint32_t chn;
    char16_t side;
    float oft;
    bool operator==(const ReadingKey& o) const { return chn == o.chn && side == o.side && oft == o.oft; }
};
size_t qHash(const ReadingKey& k, size_t seed = 0) { return qHashMulti(seed, k.chn, k.side, k.oft); }

ReadingKey readingKey(uint32_t chn, const QString& side, float oft) {
    return {chn, side.isEmpty() ? u'\0' : QChar(side.at(0)).toUpper().unicode(), oft == 0 ? 0.0f : oft};
}

using Sections = KeyedRows<store::LSectRow, uint32_t>;
using Readings = KeyedRows<store::CSectRow, ReadingKey>;
using Apexes = KeyedRows<store::PlanRow, uint32_t>;

// A section: its ground and formation level the same level.
store::LSectRow section(const QString& chn, double level) {
    store::LSectRow s;
    s.chn = chn;
    s.Grl = level;
    s.FRL = level;
    return s;
}

store::CSectRow reading(const QString& chn, const QString& side, float oft, double grl) {
    store::CSectRow r;
    r.chn = chn;
    r.Side = side;
    r.oft = oft;
    r.Grl = grl;
    return r;
}

// The apex number is stored as its text; the bearing as the Single it was worked in.
store::PlanRow apex(int number, const QString& chn, float bearing) {
    store::PlanRow p;
    p.Apx = QString::number(number);
    p.chn = chn;
    p.FB = double(bearing);
    return p;
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

QString surveyChainage(double metres) { return G2().FtoS(double(float(metres)), 2); }

ProjectRows transferRows(const std::vector<OffsetRow>& points, const std::vector<CenRow>& cen) {
    Sections sections;
    Readings readings;
    readings.reserve(points.size());
    ChainageNumbers numbers;
    // The points of a station follow each other: its chainage text is made once.
    double lastChn = 0;
    QString chn;
    uint32_t number = 0;
    for (const OffsetRow& p : points) {
        if (chn.isEmpty() || p.chn != lastChn) {
            lastChn = p.chn;
            chn = surveyChainage(p.chn);
            number = numbers.of(chn);
        }
        const bool centre = p.sd == u"C";
        if (centre) sections.put(number, section(chn, p.Z), true);
        store::CSectRow r = reading(chn, p.sd, centre ? 0.0f : float(p.dSt), p.Z);
        if (centre) r.FRL = p.Z;
        const ReadingKey key = readingKey(number, r.Side, r.oft);
        readings.put(key, std::move(r), true);
    }
    Apexes apexes;
    if (!readings.empty()) {
        double running = 0;
        float bearing = 0;
        for (size_t i = 0; i < cen.size(); ++i) {
            running += cen[i].dSt;
            if (i + 1 < cen.size()) bearing = float(cen[i + 1].ang);
            // The running length to three decimals, as the apex table lists it.
            const QString chn = surveyChainage(vb::Val(vb::Format(running, u"#0.0##")));
            apexes.put(numbers.of(chn), apex(int(i + 1), chn, bearing), true);
        }
    }
    return {sections.take(), readings.take(), apexes.take()};
}

void fillSectionsGrid(ui::GridModel& grid, const std::vector<OffsetRow>& points, float leastCount) {
    grid.setVisible(false);
    grid.setRows(1);
    grid.setRows(int(points.size()) + 2);
    int r = 1;
    for (const OffsetRow& p : points) {
        grid.setText(r, sc::Chainage, surveyChainage(p.chn));
        if (p.sd == u"L") grid.setText(r, sc::Left, vb::CStr(p.dSt));
        else if (p.sd == u"R") grid.setText(r, sc::Right, vb::CStr(p.dSt));
        else if (p.sd == u"C") grid.setText(r, sc::Center, QStringLiteral("0"));
        grid.setText(r, sc::GRL, vb::CStr(G2().Rond(float(p.Z), leastCount)));
        ++r;
    }
    grid.setVisible(true);
}

ProjectRows rowsFromGrids(const ui::GridModel& centreGrid, const ui::GridModel& sectionsGrid, GridRowsReport* report) {
    GridRowsReport rep;
    Sections sections;
    Readings readings;
    Apexes apexes;
    ChainageNumbers numbers;
    for (int r = 1; r < centreGrid.rows(); ++r) {
        const QString chn = centreGrid.text(r, cc::RnChn);
        if (blank(chn)) {
            ++rep.blankChainage;
            continue;
        }
        const double z = vb::Val(centreGrid.text(r, cc::Z));
        const uint32_t number = numbers.of(chn);
        const bool added = sections.put(number, section(chn, z), false);
        store::CSectRow centre = reading(chn, QStringLiteral("C"), 0, z);
        centre.FRL = z;
        readings.put(readingKey(number, QStringLiteral("C"), 0), std::move(centre), false);
        if (!blank(centreGrid.text(r, cc::ForeBr)))
            apexes.put(number, apex(r, chn, float(vb::Val(centreGrid.text(r, cc::ForeBr)))), false);
        if (added) ++rep.stations;
        else ++rep.repeated;
    }
    for (int r = 1; r < sectionsGrid.rows() - 1; ++r) {
        const QString chn = sectionsGrid.text(r, sc::Chainage);
        if (blank(chn)) {
            ++rep.blankChainage;
            continue;
        }
        QString side = QStringLiteral("C");
        QString offsetText;
        static const struct {
            int col;
            const char* letter;
        } sideColumns[] = {{sc::Left, "L"}, {sc::Center, "C"}, {sc::Right, "R"}};
        for (const auto& s : sideColumns) {
            if (blank(sectionsGrid.text(r, s.col))) continue;
            side = QString::fromLatin1(s.letter);
            offsetText = sectionsGrid.text(r, s.col);
        }
        // One value for the key and the stored offset: the Single the field holds.
        const float oft = float(vb::Val(offsetText));
        const double grl = vb::Val(sectionsGrid.text(r, sc::GRL));
        store::CSectRow row = reading(chn, side, oft, grl);
        // The formation level goes with a filled "Center" cell, whichever
        // side the row is stored under; a row with no side cell has none.
        if (!blank(sectionsGrid.text(r, sc::Center))) row.FRL = grl;
        const ReadingKey key = readingKey(numbers.of(chn), side, oft);
        if (readings.put(key, std::move(row), false)) ++rep.readings;
        else ++rep.repeated;
    }
    if (report) *report = rep;
    return {sections.take(), readings.take(), apexes.take()};
}

QString gridRowsMessage(const GridRowsReport& report) {
    QString text = QStringLiteral("Data is updated..\r\n%1 sections and %2 readings written.").arg(report.stations).arg(report.readings);
    if (report.blankChainage)
        text += QStringLiteral("\r\n%1 rows without a chainage passed over.").arg(report.blankChainage);
    if (report.repeated)
        text += QStringLiteral("\r\n%1 rows repeating a chainage, side and offset already written dropped.").arg(report.repeated);
    return text;
}

} // namespace survey
