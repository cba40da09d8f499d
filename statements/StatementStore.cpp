#include "statements/StatementStore.h"

#include "core/ProjectFields.h"
#include "core/SectionStore.h"
#include "core/StoredRow.h"
#include "core/clsOrvaneG2.h"
#include "platform/db/TextCompare.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"

#include <initializer_list>

namespace stmt {
namespace {

namespace ls = fld::LSect;
namespace cs = fld::CSect;

using FieldList = std::initializer_list<std::reference_wrapper<const fld::Field>>;

QString quoted(const QString& name) { return u'"' + name + u'"'; }

// The fields' quoted names joined by commas; NULL for a field an older file
// lacks.
QString fieldList(db::Database& db, FieldList fields) {
    QString out;
    for (const fld::Field& f : fields) {
        if (!out.isEmpty()) out += u',';
        out += db.HasField(QString::fromLatin1(f.table), f.text()) ? quoted(f.text()) : QStringLiteral("NULL");
    }
    return out;
}

// The rows of the table of `chnField` whose chainage lies from ?1 to ?2.
db::Statement rangeQuery(db::Database& db, const fld::Field& chnField, FieldList fields, FieldList orderBy) {
    const QString chn = quoted(chnField.text());
    return db.Prepare(QStringLiteral("SELECT ") + fieldList(db, fields) + QStringLiteral(" FROM ") +
                      quoted(QString::fromLatin1(chnField.table)) + QStringLiteral(" WHERE ") + chn +
                      QStringLiteral(" >= ?1 AND ") + chn + QStringLiteral(" <= ?2 ORDER BY ") + fieldList(db, orderBy));
}

double number(const db::Statement& q, int col) { return q.ColumnIsNull(col) ? 0.0 : q.ColumnDouble(col); }

std::optional<double> level(const db::Statement& q, int col) {
    if (q.ColumnIsNull(col)) return std::nullopt;
    return q.ColumnDouble(col);
}

// Texts that repeat over many rows (the side letters of readings) made once
// and shared.
class SharedTexts {
public:
    QString of(QByteArrayView utf8) {
        if (utf8.isNull()) return QString();   // a Null, as ColumnText reads it
        for (const auto& [bytes, text] : texts_)
            if (bytes == utf8) return text;
        QString text = QString::fromUtf8(utf8);
        if (texts_.size() < 8) texts_.emplace_back(utf8.toByteArray(), text);
        return text;
    }

private:
    std::vector<std::pair<QByteArray, QString>> texts_;
};

// Columns of the section query, in its select order.
enum SectionColumn : int {
    kChn, kGrl, kFRL, kLfA, kRfA, kLcA, kRcA, kLgA, kRgA, kLExCrW, kRExCrW, kLRW, kRRW, kDrnDep, kRGD, kDrnTWid,
    kRGIS, kRem2
};

} // namespace

std::vector<StoredSection> readSections(db::Database& db, const core::ChainageRange& range) {
    std::vector<StoredSection> out;
    {
        db::Statement q = rangeQuery(db, ls::chn,
                                     {ls::chn, ls::Grl, ls::FRL, ls::LfA, ls::RfA, ls::LcA, ls::RcA, ls::LgA, ls::RgA,
                                      ls::LExCrW, ls::RExCrW, ls::LRW, ls::RRW, ls::DrnDep, ls::RGD, ls::DrnTWid,
                                      ls::RGIS, ls::Rem2},
                                     {ls::chn});
        q.Bind(1, range.from).Bind(2, range.to);
        while (q.Step()) {
            StoredSection s;
            LSectRow& r = s.row;
            r.chn = q.ColumnText(kChn);
            r.Grl = level(q, kGrl);
            r.FRL = level(q, kFRL);
            r.LfA = number(q, kLfA);
            r.RfA = number(q, kRfA);
            r.LcA = number(q, kLcA);
            r.RcA = number(q, kRcA);
            r.LgA = number(q, kLgA);
            r.RgA = number(q, kRgA);
            r.LExCrW = number(q, kLExCrW);
            r.RExCrW = number(q, kRExCrW);
            r.LRW = number(q, kLRW);
            r.RRW = number(q, kRRW);
            r.DrnDep = number(q, kDrnDep);
            r.RGD = number(q, kRGD);
            r.DrnTWid = number(q, kDrnTWid);
            r.RGIS = number(q, kRGIS);
            r.Rem2 = q.ColumnText(kRem2);
            out.push_back(std::move(s));
        }
    }
    if (out.empty()) return out;

    // The readings of the whole range in one walk, in the same chainage order
    // as the sections, handed to the section of their chainage. A range holds
    // millions of readings: a chainage is matched once for its run of
    // readings, the side letters share a few texts, and a section's readings
    // are reserved as many as the section before had.
    db::Statement q = rangeQuery(db, cs::chn, {cs::chn, cs::Side, cs::oft, cs::Grl, cs::FRL},
                                 {cs::chn, cs::Side, cs::oft});
    q.Bind(1, range.from).Bind(2, range.to);
    SharedTexts sides;
    QByteArray chnBytes;   // the chainage of the run of readings being handed out
    size_t at = 0, lastCount = 0;
    int c = 0;
    bool first = true;
    while (q.Step()) {
        if (first || q.ColumnUtf8(0) != chnBytes) {
            first = false;
            chnBytes = q.ColumnUtf8(0).toByteArray();
            const QString chn = QString::fromUtf8(chnBytes);
            if (at < out.size() && !out[at].readings.empty()) lastCount = out[at].readings.size();
            while (at < out.size()) {
                c = chn == out[at].row.chn ? 0 : db::compareText(out[at].row.chn, chn);
                if (c >= 0) break;
                ++at;
            }
            if (at == out.size()) break;
            if (c == 0 && out[at].readings.empty()) out[at].readings.reserve(lastCount);
        }
        // Readings of a chainage without a section row (c > 0) are passed over.
        if (c != 0) continue;
        CSectRow rd;
        rd.Side = sides.of(q.ColumnUtf8(1));
        rd.oft = float(number(q, 2));
        rd.Grl = number(q, 3);
        rd.FRL = number(q, 4);
        out[at].readings.push_back(std::move(rd));
    }
    return out;
}

QStringList rangeChoices(db::Database& db) {
    const QStringList all = store::sectionChainages(db);
    QStringList out;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].isEmpty()) continue;
        if (i + 1 < all.size() && G2().RemvX(all[i + 1]) == G2().RemvX(all[i])) continue;
        out << all[i];
    }
    return out;
}

QString failureMessage(const vb::Error& e) {
    return e.number() == vb::err::NoCurrentRecord ? kNoDataEntry : e.description();
}

QStringList loadRangeChoices(db::Database& db) {
    try {
        const QStringList out = rangeChoices(db);
        if (out.isEmpty()) ui::MsgBox(kNoDataEntry);
        return out;
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
        return {};
    }
}

bool storeDistanceOverride(db::Database& db, const DistanceOverride& o) {
    store::Row change(ls::def);
    change.set(ls::Rem2, o.value ? QVariant(o.rem2()) : QVariant());
    db::Transaction tx(db);
    const long long changed = store::updateRows(db, change, ls::chn, o.chn);
    tx.Commit();
    return changed > 0;
}

} // namespace stmt
