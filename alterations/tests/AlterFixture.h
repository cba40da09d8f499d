#pragma once
// Small projects for the alteration tests: sections with their readings in
// index order, as the store reads them, and a way to see a project after a
// plan has been applied to it.
#include "alterations/AlterRows.h"
#include "alterations/RangeWalk.h"

#include "platform/vb/VbError.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace altertest {

using namespace alter;

inline store::CSectRow rd(const char* side, float oft, std::optional<double> grl, std::optional<double> frl = 0.0,
                   bool calc = false) {
    store::CSectRow r;
    r.Side = QString::fromLatin1(side);
    r.oft = oft;
    r.Grl = grl;
    r.FRL = frl;
    r.Calc = calc;
    return r;
}

// A section with the readings given (the chainage filled in, index order).
inline Section sec(const QString& chn, std::vector<store::CSectRow> readings = {}) {
    Section s;
    s.row.chn = chn;
    for (store::CSectRow& r : readings) r.chn = chn;
    std::stable_sort(readings.begin(), readings.end(), readingLess);
    s.readings = std::move(readings);
    return s;
}

// Sections with a centre reading each (Grl 100, FRL 101) and one reading a
// side at 5 m.
inline std::vector<Section> project(const QStringList& chainages) {
    std::vector<Section> out;
    for (const QString& c : chainages)
        out.push_back(sec(c, {rd("C", 0, 100, 101), rd("L", 5, 99, 100.5), rd("R", 5, 98, 100.5)}));
    return out;
}

inline RangeChoice range(const QString& from, const QString& to) { return RangeChoice{from, to, false}; }
inline RangeChoice all() { return RangeChoice{{}, {}, true}; }

inline Section& named(std::vector<Section>& p, const QString& chn) {
    for (Section& s : p)
        if (s.row.chn == chn) return s;
    ADD_FAILURE() << "no section " << chn.toStdString();
    static Section none;
    return none;
}

inline const Section& named(const std::vector<Section>& p, const QString& chn) {
    return named(const_cast<std::vector<Section>&>(p), chn);
}

// The project after the outcome's plan; fails the test for a refused outcome.
inline std::vector<Section> after(std::vector<Section> p, const Outcome& o) {
    EXPECT_FALSE(o.refused) << o.message.toStdString();
    applyPlan(p, o.plan);
    return p;
}

inline const store::CSectRow* reading(const Section& s, const char* side, float oft) {
    for (const store::CSectRow& r : s.readings)
        if (r.Side == QLatin1String(side) && r.oft == oft) return &r;
    return nullptr;
}

} // namespace altertest
