#pragma once
// The project information of table Dddd: one text field `dddd` per row, the
// rows in their stored order: name of work, sub-division, division, surveyor.
#include "platform/db/Recordset.h"

#include <QString>
#include <array>

namespace shell {

struct ProjectInfo {
    QString nameOfWork;
    QString subDivision;
    QString division;
    QString surveyor;
};

// Reads the first four rows (missing rows read as "").
ProjectInfo readInfo(db::Recordset& rsDddd);
// Writes the four rows, editing the rows there are and adding the missing ones.
void writeInfo(db::Recordset& rsDddd, const ProjectInfo& info);
// Stores the name of work in the first row (added when the table is empty).
void storeNameOfWork(db::Recordset& rsDddd, const QString& text);
// The first row's text, "" when the table is empty.
QString readNameOfWork(db::Recordset& rsDddd);

} // namespace shell
