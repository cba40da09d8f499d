/*
 * Reads and writes the project information kept as consecutive rows of Dddd, where the position of
 * a row gives its meaning. Each function first clears the index with SetIndex("") so that the rows
 * come in stored order, then works from the first row.
 */
#include "shell/ProjectInfo.h"

#include "core/RowAccess.h"

namespace shell {
namespace {

// The four texts in their row order (const or not, as the info is).
template <class Info>
auto fieldsOf(Info& info) {
    // Pointers to the members let the read and write loops share one order; for a const info they
    // are pointers to const QString.
    return std::array{&info.nameOfWork, &info.subDivision, &info.division, &info.surveyor};
}

bool isEmpty(db::Recordset& rs) { return rs.RecordCount() == 0; }

// Sets the pending row's text and updates; a refused value leaves no edit pending.
void setAndUpdate(db::Recordset& rs, const QString& text) {
    try {
        store::set(rs, fld::Dddd::dddd, text);
        rs.Update();
    } catch (...) {
        // Cancelling leaves no AddNew or Edit pending, so a caller that catches the error can
        // still use or close the recordset.
        if (rs.Mode() != db::EditMode::None) rs.CancelUpdate();
        throw;
    }
}

} // namespace

ProjectInfo readInfo(db::Recordset& rs) {
    ProjectInfo info;
    rs.SetIndex("");
    if (isEmpty(rs)) return info;
    rs.MoveFirst();
    for (QString* field : fieldsOf(info)) {
        // When there are fewer than four rows, the fields after the last row keep their empty
        // default.
        if (rs.Eof()) break;
        *field = store::text(rs, fld::Dddd::dddd);
        rs.MoveNext();
    }
    return info;
}

void writeInfo(db::Recordset& rs, const ProjectInfo& info) {
    rs.SetIndex("");
    const bool empty = isEmpty(rs);
    if (!empty) rs.MoveFirst();
    bool adding = empty;
    for (const QString* field : fieldsOf(info)) {
        // Once the end is reached, every remaining field is added. With two rows, for example,
        // work and sub-division edit them, and division and surveyor are added as new rows.
        if (!adding && rs.Eof()) adding = true;
        if (adding) {
            rs.AddNew();
        } else {
            rs.Edit();
        }
        setAndUpdate(rs, *field);
        if (!adding) rs.MoveNext();
    }
}

void storeNameOfWork(db::Recordset& rs, const QString& text) {
    rs.SetIndex("");
    if (isEmpty(rs)) {
        rs.AddNew();
    } else {
        rs.MoveFirst();
        rs.Edit();
    }
    setAndUpdate(rs, text);
}

QString readNameOfWork(db::Recordset& rs) {
    rs.SetIndex("");
    if (isEmpty(rs)) return {};
    rs.MoveFirst();
    return store::text(rs, fld::Dddd::dddd);
}

} // namespace shell
