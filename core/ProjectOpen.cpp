// Opening and closing the project database, with the upgrade of an older file.
#include "core/MdlRoad.h"

#include "core/ProjectKeys.h"
#include "core/ProjectSchema.h"
#include "platform/db/DbError.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace MdlRoad {
namespace {

struct Shared {
    db::Recordset* rs;
    const char* table;
};

// Every shared recordset that opening a project opens (RsHCur is not among them).
const Shared kShared[] = {
    {&RsLSect, "LSect"},   {&RsCSect, "CSect"},     {&RsNLay, "NLay"},       {&RsDddd, "Dddd"},
    {&RsOthr, "Othr"},     {&RsPlan, "Plan"},       {&RsFRL, "FRL"},         {&RsVCur, "VCur"},
    {&RsLDrn, "LDrn"},     {&RsRDrn, "RDrn"},       {&RsLLNED, "LLNED"},     {&RsGrl, "Grl"},
    {&RsGFrl, "GFrl"},     {&RsOrgn, "Orgn"},       {&RsCen, "Cen"},         {&RsMid, "Mid"},
    {&RsOffset, "Offset"}, {&RsStrata, "Strata"},   {&RsStrArea, "StrArea"}, {&RsStrData, "StrData"},
    {&RsTts, "Tts"},       {&RsMervask, "Mervask"},
};

void closeQuietly(db::Recordset& rs) {
    if (rs.IsOpen()) rs.Close();
    rs = db::Recordset();
}

// The older file becomes Road1.mdb; Road.mdb becomes the template with the old
// rows. The new file is made beside the old one and put in its place at the
// end, so a failure on the way leaves Road.mdb as it was.
void upgrade(const QString& folder, const QString& key) {
    const QString road = folder + kProjectFile;
    const QString older = folder + kOlderCopyFile;
    const QString fresh = road + QStringLiteral(".new");
    const QString tpl = ProjectSchema::ensureTemplate();
    QFile::remove(fresh);
    files::copyFile(tpl, fresh, true);
    try {
        db::Database from = db::Database::Open(road, key);
        db::Database to = db::Database::Open(fresh, key);
        CpyPrj(from, to);
        to.Checkpoint();
        from.Checkpoint();
        to.Close();
        from.Close();
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
    files::copyFile(road, older, true);
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(road).constData()) != 0) {
        QFile::remove(fresh);
        db::raise(db::err::PermissionDenied);
    }
}

} // namespace

bool PrjOpen() { return DbRoad.IsOpen(); }

db::Recordset OpenShared(const QString& table) {
    if (!DbRoad.HasTable(table)) return db::Recordset();
    return DbRoad.OpenTable(table);
}

void OpnPrj(const QString& folder) {
    PrjPath = folder;
    OpnPrj();
}

void OpnPrj() {
    ErrLoc = 1;
    if (PrjOpen()) ClsPrj();
    PrjPath = files::withSeparator(PrjPath);
    const QString road = PrjPath + kProjectFile;
    if (!QFileInfo::exists(road)) db::raise(db::err::FileNotFound);
    const QString key = ProjectKeys::projectKey();
    ErrLoc = 2;
    bool older = false;
    {
        db::Database probe = db::Database::Open(road, key);
        older = !probe.HasTable(ProjectSchema::currentVersionMark());
        if (older) probe.Close();
        else DbRoad = probe;
    }
    if (older) {
        ErrLoc = 3;
        upgrade(PrjPath, key);
        DbRoad = db::Database::Open(road, key);
    }
    ErrLoc = 4;
    try {
        for (const Shared& s : kShared) *s.rs = OpenShared(QString::fromLatin1(s.table));
    } catch (...) {
        ClsPrj();
        throw;
    }
}

void ClsPrj() {
    for (const Shared& s : kShared) closeQuietly(*s.rs);
    closeQuietly(RsHCur);
    if (DbOther.IsOpen()) DbOther.Close();
    DbOther = db::Database();
    if (DbRoad.IsOpen()) DbRoad.Close();
    DbRoad = db::Database();
}

} // namespace MdlRoad
