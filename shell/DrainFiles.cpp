#include "shell/DrainFiles.h"

#include "core/RowAccess.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

namespace shell {
namespace {

QString unquote(const QString& s) {
    QString t = vb::Trim(s);
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) t = t.mid(1, t.size() - 2);
    return t;
}

} // namespace

QList<DrainPoint> readDrainFile(const QString& path) {
    QList<DrainPoint> points;
    for (const QString& line : files::readLines(path)) {
        if (vb::Trim(line).isEmpty()) continue;
        const QStringList v = line.split(u',');
        DrainPoint p;
        p.chn = unquote(v.value(0));
        p.dist = vb::Val(v.value(1));
        p.g1 = vb::Val(v.value(2));
        p.frl = vb::Val(v.value(3));
        points << p;
    }
    return points;
}

int fillDrainTable(db::Recordset& rs, const QString& path) {
    if (!(rs.Bof() && rs.Eof()) || !files::exists(path)) return 0;
    const QList<DrainPoint> points = readDrainFile(path);
    int sno = 0;
    for (const DrainPoint& p : points) {
        // LDrn and RDrn have the same fields.
        rs.AddNew();
        store::set(rs, fld::LDrn::SNo, ++sno);
        store::set(rs, fld::LDrn::chn, p.chn);
        store::set(rs, fld::LDrn::Dist, p.dist);
        store::set(rs, fld::LDrn::g1, p.g1);
        store::set(rs, fld::LDrn::FRL, p.frl);
        rs.Update();
    }
    return sno;
}

} // namespace shell
