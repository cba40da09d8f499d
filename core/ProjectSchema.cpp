#include "core/ProjectSchema.h"

#include "core/ProjectKeys.h"
#include "platform/db/DbError.h"
#include "platform/files/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

using db::FieldType;

namespace ProjectSchema {
namespace {

constexpr int kChainage = 50;   // chainage texts
constexpr int kShort = 50;      // codes, marks and short remarks
constexpr int kRemark = 255;    // free remarks

db::FieldDef num(const char* name, const QVariant& def = 0.0) {
    return db::numberField(QString::fromLatin1(name), FieldType::Double, def);
}
db::FieldDef numNull(const char* name) { return db::numberField(QString::fromLatin1(name), FieldType::Double); }
db::FieldDef whole(const char* name, FieldType t = FieldType::Long, const QVariant& def = 0) {
    return db::numberField(QString::fromLatin1(name), t, def);
}
db::FieldDef text(const char* name, int size = kShort) { return db::textField(QString::fromLatin1(name), size); }
db::FieldDef key(const char* name) { return db::textField(QString::fromLatin1(name), kChainage, {}, true); }
db::FieldDef yesNo(const char* name, const QVariant& def = false) { return db::boolField(QString::fromLatin1(name), def); }
db::IndexDef idx(const char* name, QStringList fields, bool unique = false) {
    return db::index(QString::fromLatin1(name), fields, unique);
}

db::TableDef table(const char* name, QList<db::FieldDef> fields, QList<db::IndexDef> indexes = {}) {
    return db::TableDef{QString::fromLatin1(name), std::move(fields), std::move(indexes)};
}

db::TableDef lsect() {
    QList<db::FieldDef> f = {key("chn"), num("Grl"), num("FRL"),
                             num("LfA"), num("RfA"), num("LcA"), num("RcA"), num("LgA"), num("RgA"),
                             whole("TKper", FieldType::Integer), num("CamPer"), num("ShdPer"),
                             num("LExCrW"), num("RExCrW"), text("Rem1"),
                             num("LCam"), num("RCam"), num("RNum"),
                             num("LCamH"), num("RCamH"), num("LCamW"), num("RCamW"),
                             num("DrnTWid"), num("RGIS"), num("LGOS"), num("RGOS"), num("LGDst"), num("RGDst"),
                             text("SElev"), num("DrnDep"), num("RGD"), num("DrnWid"), num("RGW"),
                             yesNo("Wc"), num("LCoft"), num("Rcoft"), num("LCrl"), num("Rcrl"),
                             num("LRW"), num("RRW"), num("CSlp"), num("FSlp"), num("RCSlp"), num("RFSlp"),
                             yesNo("Lg"), yesNo("Rg"), num("RNum1"), num("RNum2"),
                             text("Rem"), text("Mir"), yesNo("chk"), whole("lyr"), text("Rem2"), text("RemRem", kRemark),
                             yesNo("Lok")};
    return table("LSect", f, {idx("Chn", {"chn"}, true)});
}

db::TableDef csect() {
    QList<db::FieldDef> f = {key("chn"), db::textField(QStringLiteral("Side"), 10, {}, true),
                             db::numberField(QStringLiteral("oft"), FieldType::Single, 0.0),
                             num("Grl"), num("FRL"), yesNo("Calc"), num("Area"), text("Rmk"), text("Remk", kRemark)};
    f[2].required = true;
    return table("CSect", f, {idx("CSO", {"chn", "Side", "oft"}, true)});
}

// Layer slots 0 to 15: flag, name, thickness, widths, area, colour; Null until written.
db::TableDef nlay() {
    QList<db::FieldDef> f = {db::textField(QStringLiteral("chn"), kChainage)};
    for (int k = 0; k < 16; ++k) {
        const QString l = QStringLiteral("L%1").arg(k);
        f << db::boolField(l) << db::textField(l + QLatin1Char('n'), kShort)
          << db::numberField(l + QLatin1Char('h')) << db::numberField(l + QStringLiteral("wl"))
          << db::numberField(l + QStringLiteral("wr")) << db::numberField(l + QLatin1Char('a'))
          << db::numberField(l + QStringLiteral("Cr"), FieldType::Long);
    }
    f << text("Remk");
    return table("NLay", f, {idx("Chn", {"chn"})});
}

db::TableDef othr() {
    return table("Othr",
                 {whole("Tno", FieldType::Integer), whole("SNo"), text("chn", kChainage), whole("Code", FieldType::Integer),
                  text("Remk", kRemark), num("RemNum"), db::numberField(QStringLiteral("Widt"), FieldType::Single),
                  text("RemTx", kRemark)},
                 {idx("Chn", {"chn"}), idx("TChn", {"Tno", "chn"})});
}

db::TableDef plan() {
    return table("Plan", {text("Apx"), key("chn"), num("FB"), num("LW"), num("RW")}, {idx("Chn", {"chn"}, true)});
}

db::TableDef hcur() {
    QList<db::FieldDef> f = {whole("CNo", FieldType::Long, QVariant()), text("Apex", kChainage)};
    for (const char* n : {"Chn1", "Chn2", "Chn3", "FB", "bB", "Delt", "Rads", "Sped", "Aof", "Dc", "Es", "Lc", "Ls", "k", "s", "tS"})
        f << numNull(n);
    return table("HCur", f, {idx("CNo", {"CNo"})});
}

db::TableDef frl() { return table("FRL", {text("chn", kChainage), num("sLp"), num("FRL")}, {idx("Chn", {"chn"})}); }

db::TableDef vcur() {
    return table("VCur",
                 {whole("SNo"), text("chn", kChainage), num("Dist"), num("Xn"), num("FRL"), num("g1"), num("g2"),
                  num("LVc"), num("Yn"), num("FFrl"), whole("CurN"), text("Remk"), num("Grl"), num("Crust")},
                 {idx("SNo", {"SNo"}), idx("Chn", {"chn"})});
}

db::TableDef drain(const char* name) {
    return table(name,
                 {whole("SNo"), text("chn", kChainage), num("Dist"), num("g1"), num("FRL"), num("g2"), text("Remk")},
                 {idx("Chn", {"chn"})});
}

db::TableDef llned() {
    return table("LLNED",
                 {num("SNo"), num("Longt"), num("Latt"), num("ZZ"), num("North"), num("East"), num("Dist"), num("cUm"),
                  text("chn", kChainage), num("FB")},
                 {idx("Chn", {"chn"}), idx("SNo", {"SNo"})});
}

// A level book: nothing has a default, so an empty cell reads back empty.
db::TableDef book(const char* name) {
    return table(name,
                 {db::numberField(QStringLiteral("Ln"), FieldType::Long), text("chn", kChainage), numNull("oft"),
                  numNull("b"), numNull("i"), numNull("f"), numNull("hI"), numNull("rL"), numNull("ogl"),
                  numNull("rL1"), text("rm1"), text("Rem", kRemark)},
                 {idx("Ln", {"Ln"})});
}

db::TableDef dddd() { return table("Dddd", {text("dddd", kRemark)}); }

// Survey tables: numbers stay Null until written.
db::TableDef orgn() {
    return table("Orgn", {numNull("Srno"), numNull("x"), numNull("y"), numNull("Z"), text("rm"),
                          db::numberField(QStringLiteral("Xc"), FieldType::Long),
                          db::numberField(QStringLiteral("Yc"), FieldType::Long)});
}
db::TableDef cen() {
    return table("Cen", {numNull("Srno"), numNull("x"), numNull("y"), numNull("Z"), text("sd"), numNull("dSt"), numNull("ang")});
}
db::TableDef mid() {
    return table("Mid",
                 {numNull("x"), numNull("y"), numNull("Z"), numNull("dSt"), text("chn", kChainage),
                  db::numberField(QStringLiteral("ang"), FieldType::Single)},
                 {idx("XYZ", {"x", "y", "Z"})});
}
db::TableDef offset() {
    return table("Offset", {numNull("x"), numNull("y"), numNull("Z"), numNull("ang"), numNull("chn"), text("sd"), numNull("dSt")});
}

// Tables opened with the project and not otherwise used.
db::TableDef strata() { return table("Strata", {whole("SNo"), text("SName"), text("LName", kRemark)}); }
db::TableDef strArea() {
    return table("StrArea", {text("chn", kChainage), whole("SNo"), num("LArea"), num("RArea")}, {idx("Chn", {"chn"})});
}
db::TableDef strData() {
    return table("StrData",
                 {text("chn", kChainage), text("Side", 10), db::numberField(QStringLiteral("oft"), FieldType::Single, 0.0),
                  whole("SNo"), num("TopRL"), num("BotRL")},
                 {idx("Chn", {"chn"})});
}
db::TableDef tts() { return table("Tts", {text("chn", kChainage), text("Rem", kRemark), num("Qty")}); }
db::TableDef mervask() { return table("Mervask", {text("chn", kChainage), text("Rem", kRemark)}); }

} // namespace

const QList<db::TableDef>& projectTables() {
    static const QList<db::TableDef> tables = {
        lsect(), csect(), nlay(), dddd(), othr(), plan(), hcur(), frl(), vcur(), drain("LDrn"), drain("RDrn"),
        llned(), book("Grl"), book("GFrl"), orgn(), cen(), mid(), offset(),
        strata(), strArea(), strData(), tts(), mervask()};
    return tables;
}

const db::TableDef* projectTable(const QString& name) {
    for (const auto& t : projectTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList copiedTables() {
    QStringList names;
    for (const auto& t : projectTables()) names << t.name;
    return names;
}

db::TableDef levelFileTable() { return book("Grl"); }

// The login password is kept as a salted hash, about a hundred characters.
db::TableDef settingsTable() { return table("Pwd", {text("Pwd", 255)}); }

db::Database createProjectFile(const QString& path) {
    db::Database d = db::Database::Create(path, ProjectKeys::projectKey());
    try {
        db::Transaction tx(d);
        for (const auto& t : projectTables()) d.CreateTable(t);
        tx.Commit();
    } catch (...) {
        d.Close();
        QFile::remove(path);
        throw;
    }
    return d;
}

db::Database openLevelFile(const QString& path) { return db::Database::Open(path, ProjectKeys::levelFileKey()); }

db::Database createLevelFile(const QString& path) {
    db::Database d = db::Database::Create(path, ProjectKeys::levelFileKey());
    d.CreateTable(levelFileTable());
    return d;
}

QString settingsDatabasePath() { return files::programFile(QStringLiteral("suprt.dll")); }

db::Database openSettingsDatabase() {
    const QString path = settingsDatabasePath();
    if (QFileInfo::exists(path)) return db::Database::Open(path, ProjectKeys::settingsKey());
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        db::Database d = db::Database::Create(part, ProjectKeys::settingsKey());
        d.CreateTable(settingsTable());
        d.Checkpoint();
        d.Close();
    }
    if (!QFile::rename(part, path) && !QFileInfo::exists(path)) db::raise(db::err::PermissionDenied);
    QFile::remove(part);
    return db::Database::Open(path, ProjectKeys::settingsKey());
}

QString templatePath() { return files::programFile(QStringLiteral("Tovrik.mdb")); }

QString ensureTemplate() {
    const QString path = templatePath();
    if (QFileInfo::exists(path)) return path;
    // Made beside the target and renamed, so a half-made template is never found.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    {
        db::Database d = createProjectFile(part);
        d.Checkpoint();
        d.Close();
    }
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        if (!QFileInfo::exists(path)) db::raise(db::err::PermissionDenied);
    }
    return path;
}

} // namespace ProjectSchema
