#pragma once
// The nine area labels of the editor's area frame, as the texts they show:
// fill, cut and gutter areas, left, right and total.
#include <QString>

namespace design {

struct AreaLabels {
    QString lblFL, lblFR, lblFT;   // fill
    QString lblCL, lblCR, lblCT;   // cut
    QString lblGL, lblGR, lblGT;   // gutter

    void setAll(const QString& text) {
        for (QString* l : {&lblFL, &lblFR, &lblFT, &lblCL, &lblCR, &lblCT, &lblGL, &lblGR, &lblGT}) *l = text;
    }
};

} // namespace design
