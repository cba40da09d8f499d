/*
 * Builds, fills, reads back and exports the section parameter grid, whose columns pcol names.
 * layoutParameterGrid draws the two heading rows. showParameters fills one row per section with
 * fillRow, deriving each Shoulder as Formation less Carriage. updateParameters first runs
 * recomputeFormation, then gathers, for each marked row, the marked cells that map to a stored
 * field through fieldOf, converted by valueOf, into a plan of section updates. exportParameters
 * dumps every grid cell to a CSV file.
 */
#include "views/ParameterTable.h"

#include "alterations/GridSupport.h"
#include "platform/db/TextCompare.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/ui/Texts.h"

namespace views {
namespace {

using namespace pcol;

// The same red on grey that ParameterKeys::setLock paints, so a lock typed in and a lock loaded
// look alike.
constexpr uint32_t kLockedFore = vb::vbRed;
constexpr uint32_t kLockedBack = vb::RGB(200, 200, 200);

QString num(double v) { return vb::CStr(v); }
// An absent flag shows as "False".
QString flag(const std::optional<bool>& v) { return v.value_or(false) ? QStringLiteral("True") : QStringLiteral("False"); }

// The field a data column writes; nothing for the chainage and the shoulders.
const fld::Field* fieldOf(int col) {
    namespace ls = fld::LSect;
    // Indexed by column, so it must keep pcol order with Count entries. Both Camber columns write
    // CamPer, and the Shoulder columns 3 and 4 have no field: they reach the store only through
    // the Formation they change.
    static const fld::Field* const fields[Count] = {
        nullptr,     &ls::LCamW, &ls::RCamW, nullptr,     nullptr,    &ls::LRW,  &ls::RRW,   &ls::CamPer, &ls::CamPer,
        &ls::SElev,  &ls::Lg,    &ls::Rg,    &ls::DrnWid, &ls::RGW,   &ls::DrnDep, &ls::RGD, &ls::DrnTWid, &ls::RGIS,
        &ls::LGOS,   &ls::RGOS,  &ls::FSlp,  &ls::RFSlp,  &ls::CSlp,  &ls::RCSlp, &ls::Lok};
    return fields[col];
}

// Turns a cell's shown text into the stored value: Super Elevn "Left", "Right" or anything else
// becomes "L", "R" or "N"; Gutter and Lock become booleans; every other column becomes a number
// through vb::Val.
QVariant valueOf(int col, const QString& text) {
    switch (col) {
    case SuperElevation:
        return text == QLatin1String("Left") ? QStringLiteral("L")
               : text == QLatin1String("Right") ? QStringLiteral("R") : QStringLiteral("N");
    case GutterL:
    case GutterR: return text == QLatin1String("True");
    case Lock: return text == QLatin1String("L");
    default: return vb::Val(text);
    }
}

// One entry per field: a second write to the same field replaces the first instead of adding a
// duplicate.
void set(alter::SectionUpdate& u, const fld::Field& f, const QVariant& v) {
    for (alter::FieldValue& fv : u.set)
        if (*fv.field == f) {
            fv.value = v;   // Camber% Right after Left: the later cell wins
            return;
        }
    u.set.emplace_back(f, v);
}

void fillRow(ui::GridModel& g, int r, const store::LSectRow& row) {
    // Missing widths count as 0, so a section with only LRW 5 shows Carriage 0, Shoulder 5 and
    // Formation 5.
    const double lcamw = row.LCamW.value_or(0), rcamw = row.RCamW.value_or(0);
    const double lrw = row.LRW.value_or(0), rrw = row.RRW.value_or(0);
    const QString selev = row.SElev.value_or(QString());
    const QString texts[Count] = {
        row.chn,
        num(lcamw), num(rcamw), num(lrw - lcamw), num(rrw - rcamw), num(lrw), num(rrw), num(row.CamPer),
        num(row.CamPer),
        selev == QLatin1String("L") ? QStringLiteral("Left")
        : selev == QLatin1String("R") ? QStringLiteral("Right") : QStringLiteral("--"),
        flag(row.Lg), flag(row.Rg), num(row.DrnWid), num(row.RGW), num(row.DrnDep), num(row.RGD), num(row.DrnTWid),
        num(row.RGIS), num(row.LGOS), num(row.RGOS), num(row.FSlp),
        // A right slope stored as 0 is the left one; shown, written only when edited.
        num(row.RFSlp == 0 ? row.FSlp : row.RFSlp), num(row.CSlp), num(row.RCSlp == 0 ? row.CSlp : row.RCSlp),
        alter::locked(row) ? QStringLiteral("L") : QStringLiteral("U")};
    // Writes every column, so a reused row gets all new texts; colours are set only for locked
    // rows.
    for (int c = 0; c < Count; ++c) g.setText(r, c, texts[c]);
    if (alter::locked(row)) {
        for (int c = 1; c < Count; ++c) {
            g.setForeColour(r, c, kLockedFore);
            g.setBackColour(r, c, kLockedBack);
        }
    }
}

// Returns the first section whose chainage textEqual matches, or null when none does.
const store::LSectRow* findRow(const std::vector<store::LSectRow>& rows, const QString& chn) {
    for (const store::LSectRow& r : rows)
        if (db::textEqual(r.chn, chn)) return &r;
    return nullptr;
}

} // namespace

void layoutParameterGrid(ui::GridModel& g) {
    // One caption per column, in pcol order; each pair repeats its caption so that merging can
    // join them.
    static const char* const top[Count] = {
        "Chn.",     "Carriage", "Carriage", "Shoulder", "Shoulder",   "Formation",  "Formation",   "Camber%", "Camber%",
        "Super",    "Gutter",   "Gutter",   "Bot.Wid.", "Bot.Wid.",   "Depth",      "Depth",       "InnerSdSlp",
        "InnerSdSlp", "OutterSdSlp", "OutterSdSlp", "Filling", "Filling", "Cutting", "Cutting", "Lock"};
    g.setCols(Count);
    g.setRows(3);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setFontSize(8.25f);
    // Free merging, with row 0 and column 0 merged, lets each pair caption span its two columns
    // and "Chn." span both heading rows.
    g.setMergeCells(ui::GridModel::Merge::Free);
    g.setMergeRow(0, true);
    g.setMergeCol(0, true);
    for (int c = 0; c < Count; ++c) {
        g.setText(0, c, QString::fromLatin1(top[c]));
        QString side;
        if (c == Chn) side = QStringLiteral("Chn.");
        else if (c == SuperElevation) side = QStringLiteral("Elevn");
        else if (c == Lock) side = QString();
        else if (c <= CamberR) side = c % 2 ? QStringLiteral("Left") : QStringLiteral("Right");
        else side = c % 2 ? QStringLiteral("Right") : QStringLiteral("Left");
        g.setText(1, c, side);
        g.setColWidth(c, c == Chn ? 1000 : c == Lock ? 340 : 650);
        // The Lock column's headings stay plain.
        if (c < Lock) {
            for (int r = 0; r < 2; ++r) {
                g.setAlignment(r, c, ui::Align::Centre);
                g.setBold(r, c, true);
            }
        }
    }
    g.setCurrent(FirstData, 1);
}

alter::RangeChoice presetParameterRange(const QStringList& chainageList, const QStringList& statementLines) {
    alter::RangeChoice range;
    if (!chainageList.isEmpty()) {
        range.from = chainageList.first();
        range.to = chainageList.last();
    }
    // An empty first line keeps the From taken from the chainage list; a second line replaces To
    // even when that line is empty.
    if (!statementLines.isEmpty() && !statementLines[0].isEmpty()) range.from = statementLines[0];
    if (statementLines.size() > 1) range.to = statementLines[1];
    return range;
}

QString showParameters(ui::GridModel& g, const std::vector<store::LSectRow>& rows, const alter::RangeChoice& range) {
    QStringList chns;
    for (const store::LSectRow& r : rows) chns << r.chn;
    const alter::RangeWalk walk = alter::walkRange(chns, range, alter::RangeRule::FirstRowAlways);
    if (walk.problem == alter::WalkProblem::NoRows) return ui::text::kNoDataEntry;
    // Any other walk problem returns no message and leaves the grid untouched.
    if (walk.problem != alter::WalkProblem::None) return {};
    // The grid is hidden while rows are rebuilt and shown again only if it was visible before.
    const bool wasVisible = g.isVisible();
    g.setVisible(false);
    // Cut back to the headings first, so no mark or colour of an earlier Show stays.
    g.setRows(FirstData);
    // E.g. four sections that reach the end of the table give 2 + 4 + 1 = 7 rows, the last one
    // blank.
    g.setRows(FirstData + int(walk.rows.size()) + (walk.reachedEnd ? 1 : 0));
    int r = FirstData;
    // walk.rows holds indexes into rows, in grid order.
    for (int i : walk.rows) fillRow(g, r++, rows[size_t(i)]);
    g.setVisible(wasVisible);
    return {};
}

void recomputeFormation(ui::GridModel& g) {
    for (int r = FirstData; r < g.rows(); ++r) {
        for (int side = 0; side < 2; ++side) {
            // Only a side whose Shoulder is marked is recomputed; e.g. Carriage "3.5" and Shoulder
            // "1.25" give Formation "4.75", and 3 plus 2 gives "5.0".
            if (!alter::marked(g, r, ShoulderL + side)) continue;
            const double v = vb::Val(g.text(r, CarriageL + side)) + vb::Val(g.text(r, ShoulderL + side));
            g.setText(r, FormationL + side, vb::Format(v, u"#0.0##"));
            g.setBold(r, FormationL + side, true);
        }
    }
}

alter::Outcome updateParameters(ui::GridModel& g, const std::vector<store::LSectRow>& rows) {
    // Runs first, so derived Formation values are in the grid before any cell is read.
    recomputeFormation(g);
    alter::Outcome out;
    for (int r = FirstData; r < g.rows(); ++r) {
        // A row whose chainage cell is not marked is skipped, whatever its other cells hold.
        if (!alter::marked(g, r, Chn)) continue;
        const store::LSectRow* row = findRow(rows, g.text(r, Chn));
        if (!row) continue;   // deleted meanwhile
        alter::SectionUpdate u{row->chn, {}};
        for (int c = 1; c < Count; ++c) {
            const fld::Field* f = fieldOf(c);
            // Cells without a field or without a mark add nothing; a row left with no fields stays
            // out of the plan.
            if (f && alter::marked(g, r, c)) set(u, *f, valueOf(c, g.text(r, c)));
        }
        if (!u.set.empty()) out.plan.sections.push_back(std::move(u));
    }
    return out;
}

QString exportParameters(const ui::GridModel& g, const QString& projectFolder) {
    QString text;
    // Includes the two heading rows, and every cell, the last one too, is followed by a comma,
    // e.g. a row ending "U,\r\n".
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < Count; ++c) text += files::csvField(g.text(r, c)) + u',';
        text += QStringLiteral("\r\n");
    }
    const QString file = QStringLiteral("RData.csv");
    // The text is encoded with encode1252 and written through writeBytesAtomic under the joined
    // path.
    files::writeBytesAtomic(files::join(projectFolder, file), files::encode1252(text));
    return projectFolder + file + QStringLiteral(" File created");
}

} // namespace views
