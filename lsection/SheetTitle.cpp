// The level scale left of the profile (its label at the datum carrying the
// sheet's "MY_APP" data), and the title block with the border of the sheet.
#include "lsection/SheetParts.h"

#include "platform/vb/Vb.h"

#include <algorithm>
#include <cmath>

namespace lsection::sheet {

void drawLevelScale(Sheet& s) {
    s.step([&] { s.d.DimStyles().Add(QStringLiteral("TovrikPelmun")); });
    const SheetFrame& f = s.f;
    const double first = vb::Round(double(f.D));
    for (double n = first; n <= f.T; n += 1) {
        const QString label = QString::number(qint64(n));
        s.step([&] {
            cad::Text* t = n == double(f.D) ? s.ms().AddText(label, {-1, 0, 0}, kTextHeight)
                                            : s.ms().AddText(label, {-1, f.y(n) - 0.1, 0}, kTextHeight);
            if (n != first) return;
            // The lowest label (the one at the datum when the datum is a whole
            // metre) carries the sheet's frame for the picks: the From text as
            // typed, cut to what a drawing file holds in one extended-data
            // string, the datum as the sheet was drawn on it and the
            // chainage at x = 0.
            t->SetXData({1001, 1000, 1040, 1040}, {QStringLiteral("MY_APP"), vb::Trim(s.boxes.cboFrChn).left(255),
                                                   vb::Val(vb::CStr(f.D)), f.S});
        });
    }
}

void drawTitle(Sheet& s) {
    const SheetFrame& f = s.f;
    const double xc = f.xEnd / 2, yt = s.cursor;
    s.step([&] {
        cad::Text* t = s.ms().AddText(QStringLiteral("L-SECTION"), {xc, yt - 2, 0}, 2 * kTextHeight);
        t->setScaleFactor(1);
        t->setVerticalAlignment(cad::AlignVMiddle);
        t->setHorizontalAlignment(cad::AlignCenter);
        t->setTextAlignmentPoint({xc, yt - 2, 0});
    });
    s.step([&] {
        s.ms().AddText(QStringLiteral("SCALE HOR 1:") + vb::Trim(s.boxes.cboHScale), {xc + 1.82, yt - 2.2, 0}, kTextHeight);
    });
    s.step([&] {
        s.ms().AddText(QStringLiteral("VER 1:") + vb::Trim(s.boxes.txtVScale), {xc + 2.97, yt - 2.58, 0}, kTextHeight);
    });
    const QString name = vb::Trim(s.data.nameOfWork).isEmpty() ? s.data.projectFolder : s.data.nameOfWork;
    s.step([&] {
        s.ms().AddMText({xc, yt - 6.81, 0}, std::max(0.0, (f.E - f.S) / 20), QStringLiteral("Name of Work : ") + name);
    });
    s.step([&] {
        const double bottom = yt - 4.81, top = f.yTop + 2, right = f.xEnd + 1.5;
        s.ms().AddLightWeightPolyline({-5, bottom, right, bottom, right, top, -5, top})->setClosed(true);
    });
}

} // namespace lsection::sheet
