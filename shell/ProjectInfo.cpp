#include "shell/ProjectInfo.h"

namespace shell {
namespace {

std::array<QString*, 4> fieldsOf(ProjectInfo& info) {
    return {&info.nameOfWork, &info.subDivision, &info.division, &info.surveyor};
}

bool isEmpty(db::Recordset& rs) { return rs.Bof() && rs.Eof(); }

} // namespace

ProjectInfo readInfo(db::Recordset& rs) {
    ProjectInfo info;
    rs.SetIndex("");
    if (isEmpty(rs)) return info;
    rs.MoveFirst();
    for (QString* field : fieldsOf(info)) {
        if (rs.Eof()) break;
        *field = rs.Value("dddd").toString();
        rs.MoveNext();
    }
    return info;
}

void writeInfo(db::Recordset& rs, const ProjectInfo& info) {
    ProjectInfo copy = info;
    rs.SetIndex("");
    const bool empty = isEmpty(rs);
    if (!empty) rs.MoveFirst();
    bool adding = empty;
    for (QString* field : fieldsOf(copy)) {
        if (!adding && rs.Eof()) adding = true;
        if (adding) {
            rs.AddNew();
        } else {
            rs.Edit();
        }
        rs["dddd"] = *field;
        rs.Update();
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
    rs["dddd"] = text;
    rs.Update();
}

QString readNameOfWork(db::Recordset& rs) {
    rs.SetIndex("");
    if (isEmpty(rs)) return {};
    rs.MoveFirst();
    return rs.Value("dddd").toString();
}

} // namespace shell
