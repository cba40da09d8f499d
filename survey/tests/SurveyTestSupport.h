#pragma once
// What the survey tests share: readable texts in failures and point files made
// the way the import reads them.
#include "tests/support/QtPrint.h"
#include "survey/PointFile.h"
#include "platform/cad/ScriptedPicks.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace surveytest {

// A square grid of surveyed points, `step` apart from (x0, y0), n by n, with
// levels from `ground`, as point-file lines "number,x,y,level,remark".
inline QStringList gridPointLines(double x0, double y0, double step, int n, const std::function<double(double, double)>& ground,
                                  const QString& remark = QStringLiteral("GL")) {
    QStringList lines;
    int number = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = x0 + i * step, y = y0 + j * step;
            lines << QStringLiteral("%1,%2,%3,%4,%5").arg(++number).arg(x, 0, 'g', 15).arg(y, 0, 'g', 15).arg(ground(x, y), 0, 'g', 15).arg(remark);
        }
    return lines;
}

// Scripted picks for one test: installed on construction, the earlier service
// put back on destruction; every queued pick must have been answered.
class ScopedPicks {
public:
    ScopedPicks() {
        auto fresh = std::make_unique<cad::ScriptedPicks>();
        picks_ = fresh.get();
        previous_ = cad::setPicks(std::move(fresh));
    }
    ~ScopedPicks() {
        EXPECT_EQ(picks_->pending(), 0) << "picks queued but never made";
        cad::setPicks(std::move(previous_));
    }
    cad::ScriptedPicks* operator->() { return picks_; }

private:
    cad::ScriptedPicks* picks_ = nullptr;
    std::unique_ptr<cad::PickService> previous_;
};

} // namespace surveytest
