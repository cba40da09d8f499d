// Chainage choosers and the emptying of a grid.
#include "core/MdlRoad.h"

#include "core/clsOrvaneG2.h"
#include "platform/db/DbError.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridModel.h"

#include <QComboBox>

namespace MdlRoad {

void FillChn(QComboBox* fromBox, QComboBox* toBox) {
    try {
        RsLSect.SetIndex(QStringLiteral("Chn"));
        RsLSect.MoveFirst();
    } catch (const vb::Error& e) {
        ui::MsgBox(e.number() == db::err::NoCurrentRecord ? QStringLiteral("There is no Data Entry...") : e.description());
        return;
    }
    try {
        fromBox->clear();
        toBox->clear();
        const clsOrvaneG2& g = G2();
        QStringList items;
        QString current = g.IsN(RsLSect["chn"]).toString();
        RsLSect.MoveNext();
        while (true) {
            if (RsLSect.Eof()) {
                if (!current.isEmpty()) items << current;
                break;
            }
            const QString next = g.IsN(RsLSect["chn"]).toString();
            if (!current.isEmpty() && g.RemvX(next) != g.RemvX(current)) items << current;
            current = next;
            RsLSect.MoveNext();
        }
        fromBox->addItems(items);
        toBox->addItems(items);
        if (!items.isEmpty()) {
            fromBox->setCurrentIndex(0);
            toBox->setCurrentIndex(int(items.size()) - 1);
        }
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

void ClrGrid(ui::GridModel& grid) {
    try {
        grid.setRows(2);
        for (int c = 0; c < grid.cols(); ++c) grid.setText(1, c, QString());
        grid.setRow(1);
        grid.setCol(1);
    } catch (const vb::Error& e) {
        ui::MsgBox(e.description());
    }
}

} // namespace MdlRoad
