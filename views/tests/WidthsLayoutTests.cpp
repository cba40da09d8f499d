// The road widths report as it is seen: every value shows whole in its column.
#include "ViewsFixture.h"

#include "core/MainState.h"
#include "platform/widgets/GridView.h"
#include "tests/project/ProjectFixture.h"
#include "views/frmWidths.h"

#include <QFontMetrics>

namespace {

class WidthsLayout : public testsupport::ProjectFixture {
protected:
    int chainages() const override { return 5; }
    void SetUp() override {
        ProjectFixture::SetUp();
        main.folder = folder;
    }
    SimpleMainState main;
};

TEST_F(WidthsLayout, LevelsShowWholeInTheirColumns) {
    exec("UPDATE LSect SET LRW = 5 WHERE chn = '00-020'");
    exec("DELETE FROM CSect WHERE chn = '00-020' AND Side = 'L' AND oft = 5");
    exec("INSERT INTO CSect (chn, Side, oft, Grl, FRL) VALUES ('00-020', 'L', 5, 100, 101.075)");
    views::frmWidths w(db(), main);
    w.Form_Load();
    w.show();
    const ui::GridModel& g = w.grid;
    bool shown = false;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const QString text = g.text(r, c);
            if (g.isColumnHidden(c) || text.isEmpty()) continue;
            if (g.spanAt(r, c).col0 != g.spanAt(r, c).col1) continue;   // a heading over several columns
            shown = shown || text == "101.075";
            QFont f = w.MSFG->gridFont();
            f.setPointSizeF(g.fontSize());
            f.setBold(r < g.fixedRows() || g.style(r, c).bold);
            // The view leaves 5 of a column's pixels around its text.
            EXPECT_GE(w.MSFG->colWidthPixels(c), QFontMetrics(f).horizontalAdvance(text) + 5)
                << "row " << r << " column " << c << " \"" << text.toStdString() << "\"";
        }
    EXPECT_TRUE(shown);
}

} // namespace
