/*
 * Names the code tables of crust cases, road structures and roadside features, and derives a
 * code's particular by cutting the number prefix off its label. upgradeOthr adds the index "Chn"
 * and the field Widt to the Othr table when they are missing, inside one transaction.
 * upgradeOpenProject runs it on the open project and reopens the shared Othr recordset when
 * something was added, so the recordset sees the new shape.
 */
#include "layers/RoadDetail.h"

#include "core/MdlRoad.h"
#include "core/ProjectFields.h"
#include "layers/LayerWindows.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Vb.h"

namespace layers {
namespace {

const char* const kCrust[8] = {"1. Case - A", "2. Case - B", "3. Case - C", "4. Case - D",
                               "5. Case - E", "6. Case - F", "7. Case - G", "8. New Alignment"};
const char* const kStructures[7] = {"1. Culvert",         "2. Bridge",          "3. Cross Road", "4. L/S Road Start.",
                                    "5. R/S Road Start", "6. Pipes",            "7. Others"};
const char* const kFeatures[18] = {"1. Electric Pole",       "2. Telephone Pole",   "3. Tree",
                                   "4. Building",            "5. Well",             "6. Gate/Wall",
                                   "7. Transformar",         "8. Tmp. Storage.",    "9. Km. Stone.",
                                   "10. Information Board",  "11. Cautionary Sign", "12. Mandatory Sign",
                                   "13. OFC Stone",          "14. Temple",          "15. Water Tank",
                                   "16. Power Electric Pole.", "17. Bus Stop",      "18. Others"};
// N is the table's size, so a code from 1 to N picks entry code − 1; for example,
// pick(kStructures, 7) is "7. Others". Zero, negative codes and codes past N give an empty text.
template <int N>
QString pick(const char* const (&table)[N], int code) {
    return code >= 1 && code <= N ? QString::fromLatin1(table[code - 1]) : QString();
}

} // namespace

QString crustCaseLabel(int code) { return pick(kCrust, code); }
QString structureLabel(int code) { return pick(kStructures, code); }
QString featureLabel(int code) { return pick(kFeatures, code); }

std::optional<QString> crustCaseParticular(int code) {
    if (code < 1 || code > 8) return std::nullopt;
    return crustCaseLabel(code).mid(2);
}
std::optional<QString> structureParticular(int code) {
    if (code < 1 || code > 6) return std::nullopt;
    return structureLabel(code).mid(2);
}
std::optional<QString> featureParticular(int code) {
    if (code < 1 || code > 18) return std::nullopt;
    return featureLabel(code).mid(3);
}

OthrUpgrade upgradeOthr(db::Database& d) {
    namespace ot = fld::Othr;
    const QString table = ot::def.text();
    const QString index = QStringLiteral("Chn");
    OthrUpgrade out;
    // Names are matched ignoring case, as the engine opens them.
    const bool hasIndex = d.HasIndex(table, index);
    const bool hasWidt = d.HasField(table, ot::Widt.text());
    // When nothing is missing, no transaction is opened and both flags stay false.
    if (hasIndex && hasWidt) return out;
    db::Transaction tx(d);
    if (!hasIndex) {
        d.AddIndex(table, db::index(index, {ot::chn.text()}));
        out.addedIndex = true;
    }
    if (!hasWidt) {
        d.AddField(table, db::numberField(ot::Widt.text(), ot::Widt.shape.type));
        out.addedWidt = true;
    }
    // Commit is reached only after every needed addition has returned without throwing.
    tx.Commit();
    return out;
}

void upgradeOpenProject() {
    if (!MdlRoad::PrjOpen()) return;
    try {
        const OthrUpgrade u = upgradeOthr(MdlRoad::DbRoad);
        // The recordset is reopened only when the table changed, so it reflects the added index or
        // field.
        if (u.addedIndex || u.addedWidt) MdlRoad::RsOthr = MdlRoad::OpenShared(fld::Othr::def.text());
    } catch (const vb::Error& e) {
        // Only vb::Error is shown to the user; other exceptions pass on.
        ui::MsgBox(e.description());
    }
}

} // namespace layers
