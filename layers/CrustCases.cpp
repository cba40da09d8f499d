/*
 * Edits the crust-case list in a grid, from the OthrRow rows whose Tno is CrustCase, saves it, and
 * applies it to sections. loadCrustGrid fills the grid, and crustKeyPress and crustKeyDown handle
 * typing. On Return in the Code column, crustCodeRule fills the particular and the height from the
 * case boxes. planCrustSave turns the grid back into OthrRows or refuses it with a row-numbered
 * reason. planCrustAttach walks the sections against the cases sorted by chainage and raises each
 * unlocked section's GRL by its case's thickness. writeCrustThicknesses stores the box texts after
 * a marker line.
 */
#include "layers/CrustCases.h"

#include "core/ChainageText.h"
#include "layers/GridEdit.h"
#include "platform/db/TextCompare.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/GridHeadings.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"

#include <algorithm>

namespace layers {

// Default texts of the seven case boxes. crustCodeRule takes code n's height from box n-1, so code
// 3 gives "250".
CaseBoxes initialCaseBoxes() {
    return {QStringLiteral("75"),  QStringLiteral("150"), QStringLiteral("250"), QStringLiteral("325"),
            QStringLiteral("475"), QStringLiteral("625"), QStringLiteral("825")};
}

void layoutCrustGrid(ui::GridModel& g) {
    static const ui::Heading heads[5] = {{"SrNo", 400}, {"Chainage", 1100}, {"Code", 450}, {"Perticular", 2900}, {"Height", 2100}};
    ui::layoutNumberedList(g, heads, 5);
}

void loadCrustGrid(ui::GridModel& g, const std::vector<store::OthrRow>& othr) {
    layoutCrustGrid(g);
    // Each case is written into the last row, and then the grid grows by one. The loop therefore
    // ends on a blank row, which is dropped only when rows() exceeds 2. A grid with no cases keeps
    // its single blank row.
    for (const store::OthrRow& o : othr) {
        if (o.Tno != tno::CrustCase) continue;
        const int r = g.rows() - 1;
        g.setText(r, crustcol::SNo, QString::number(r));
        g.setText(r, crustcol::Chn, o.chn);
        // A missing Code or RemNum shows as 0.
        g.setText(r, crustcol::Code, vb::CStr(o.Code.value_or(0)));
        g.setText(r, crustcol::Perticular, o.Remk);
        g.setText(r, crustcol::Height, vb::CStr(o.RemNum.value_or(0.0)));
        g.setRows(g.rows() + 1);
    }
    if (g.rows() > 2) g.setRows(g.rows() - 1);
}

void layoutConditionGrid(ui::GridModel& g) {
    static const ui::Heading heads[11] = {{"Type", 500},   {"Road Condition", 3000}, {"Min.Thk.", 800}, {"Case-A", 700},
                                          {"Case-B", 700}, {"Case-C", 700},          {"Case-D", 700},   {"Case-E", 700},
                                          {"Case-F", 700}, {"Case-G", 700},          {"Max.Thk.", 800}};
    static const char* conditions[5] = {"BT Road in Good Condition", "BT Road Detorited", "WBM Detorited",
                                        "WBM Bad Det./Murumi/Excavation/New", "Black cotton Soil"};
    // Six rows hold the heading and the five road conditions. The fixed first column carries their
    // numbers 1 to 5.
    g.setRows(6);
    g.setCols(11);
    g.setFixedRows(1);
    g.setFixedCols(1);
    ui::writeHeadings(g, heads, 11);
    for (int r = 1; r <= 5; ++r) {
        g.setText(r, 0, QString::number(r));
        g.setText(r, 1, QString::fromLatin1(conditions[r - 1]));
    }
}

void crustEdit(ui::GridModel& g, const QString& firstChainage) {
    // The first chainage is prefilled only into a grid whose one data row has a blank chainage.
    if (g.rows() == 2 && g.text(1, crustcol::Chn).trimmed().isEmpty() && !firstChainage.isEmpty())
        g.setText(1, crustcol::Chn, firstChainage);
}

QString crustCodeRule(ui::GridModel& g, const CaseBoxes& txtG) {
    const int r = g.row();
    // Val and then Int keep only the whole leading number, so "3.7" is code 3 and "abc" is 0,
    // which is refused. A refused code leaves the row untouched.
    const double n = vb::Int(vb::Val(g.text(r, crustcol::Code)));
    if (n < 1 || n > 8) return kBadCrustCode;
    const int code = int(n);
    g.setText(r, crustcol::Perticular, *crustCaseParticular(code));
    // Code 8 has no box of its own and writes "New Alignment". Codes 1 to 7 index txtG from 0. The
    // cursor then moves to Height.
    g.setText(r, crustcol::Height, code == 8 ? QStringLiteral("New Alignment") : txtG[size_t(code - 1)]);
    g.setCol(crustcol::Height);
    return {};
}

// Returns a message to show, empty when there is none. Return on Code applies crustCodeRule. On
// any other column Return steps one column right, or past the last column through
// enterPastLastColumn.
QString crustKeyPress(ui::GridModel& g, int keyAscii, const CaseBoxes& txtG) {
    const int c = g.col();
    const QString t = g.text();
    if (keyAscii == ui::key::Back) {
        if (!t.isEmpty()) g.setText(t.left(t.size() - 1));
        return {};
    }
    if (keyAscii == ui::key::Return) {
        if (c == crustcol::Code) return crustCodeRule(g, txtG);
        if (c < crustcol::Height) g.setCol(c + 1);
        else enterPastLastColumn(g);
        return {};
    }
    // Control keys other than Back and Return are dropped.
    if (keyAscii < ui::key::Space) return {};
    const QChar ch(keyAscii);
    // Columns up to and including Code in crustcol's order accept only digits, '-', '.' and '/'.
    // Later columns accept any printable key.
    if (c <= crustcol::Code) {
        if (ch.isDigit() || ch == u'-' || ch == u'.' || ch == u'/') g.setText(t + ch);
    } else {
        g.setText(t + ch);
    }
    return {};
}

void crustKeyDown(ui::GridModel& g, int keyCode) {
    // Delete empties the current cell, and F12 steps the grid's font size.
    if (keyCode == ui::key::Delete) g.setText(QString());
    else if (keyCode == ui::key::F12) ui::stepFontSize(g);
}

CrustSave planCrustSave(const ui::GridModel& g, int kmDigits) {
    CrustSave out;
    long serial = 1;
    for (int r = 1; r < g.rows(); ++r) {
        const QString chn = g.text(r, crustcol::Chn);
        // Rows with a blank chainage are skipped and take no serial number, so saved SNo values
        // run 1, 2, 3 without gaps.
        if (chn.trimmed().isEmpty()) continue;
        // The first bad row refuses the whole save. The rows gathered so far are cleared, and the
        // reason names the grid row, as in "Row 4: ...".
        auto refuse = [&](const QString& why) {
            out.refusal = QStringLiteral("Row %1: ").arg(r) + why;
            out.rows.clear();
            return out;
        };
        const std::optional<QString> normal = core::normalChainage(chn, kmDigits);
        if (!normal) return refuse(core::badChainageMessage(chn));
        // numberText requires the whole cell to be a number, so "3m" is refused here even though
        // crustCodeRule would read it as 3.
        const std::optional<double> code = numberText(g.text(r, crustcol::Code));
        const double n = code ? vb::Int(*code) : 0;
        if (n < 1 || n > 8) return refuse(kBadCrustCode);
        store::OthrRow o;
        o.Tno = tno::CrustCase;
        o.SNo = serial++;
        o.chn = *normal;
        o.Code = int(n);
        o.Remk = g.text(r, crustcol::Perticular);
        o.RemNum = vb::Val(g.text(r, crustcol::Height));
        out.rows.push_back(std::move(o));
    }
    return out;
}

QString CrustAttach::message() const {
    // With no cases there is only the no-cases text. Otherwise the count of changes is followed by
    // a line for each non-empty group.
    if (noCases) return kNoCrustCases;
    QString m = QStringLiteral("Crust Cases are attached to %1 Chainages.").arg(changes.size());
    if (!locked.isEmpty()) m += QStringLiteral("\n%1 locked Chainages are left as they were.").arg(locked.size());
    if (!before.isEmpty())
        m += QStringLiteral("\n%1 Chainages before the first Crust Case are left as they were.").arg(before.size());
    if (!changes.empty()) m += QStringLiteral("\nAreas of the changed Chainages need recalculating (AutoCal).");
    return m;
}

CrustAttach planCrustAttach(const std::vector<store::OthrRow>& othr, const std::vector<CrustSection>& sections) {
    CrustAttach out;
    std::vector<const store::OthrRow*> cases;
    for (const store::OthrRow& o : othr)
        if (o.Tno == tno::CrustCase) cases.push_back(&o);
    if (cases.empty()) {
        out.noCases = true;
        return out;
    }
    // The stable sort keeps cases with equal chainages in their order in othr, so the last of them
    // is the one applied.
    std::stable_sort(cases.begin(), cases.end(),
                     [](const store::OthrRow* a, const store::OthrRow* b) { return db::textLess(a->chn, b->chn); });
    size_t current = 0;   // the case whose stretch the walk is in
    bool started = false;
    // The walk only moves forward, so the sections must come in the same textLess chainage order
    // as the sorted cases.
    for (const CrustSection& s : sections) {
        // This steps past every case at or before the section's chainage, which leaves
        // cases[current - 1] as the last such case. With cases at 00-000 and 00-100, section
        // 00-050 takes 00-000 and section 00-100 takes 00-100.
        while (current < cases.size() && !db::textLess(s.chn, cases[current]->chn)) {
            started = true;
            ++current;
        }
        if (!started) {
            out.before << s.chn;
            continue;
        }
        // Locked sections are counted only once the first case has been passed. Sections before it
        // count as before even when they are locked.
        if (s.Lok) {
            out.locked << s.chn;
            continue;
        }
        // The height is rounded to a whole number and divided by 1000 to three places: 150 becomes
        // 0.15, which is added to the GRL and to any centre GRL.
        const long t = vb::CLng(cases[current - 1]->RemNum.value_or(0.0));
        const double metres = vb::Round(t / 1000.0, 3);
        CrustLevelChange c{s.chn, s.Grl + metres, t, std::nullopt};
        if (s.hasCentre && s.centreGrl) c.centreFRL = *s.centreGrl + metres;
        out.changes.push_back(std::move(c));
    }
    return out;
}

// The thickness file sits in the program's folder.
QString crustThicknessFile() { return files::programFile(QStringLiteral("tmp1.tm1")); }

void writeCrustThicknesses(const CaseBoxes& txtG, const QString& path) {
    // The marker line comes first, then one line per case box in box order.
    QStringList lines{kCrustFileMarker};
    for (const QString& t : txtG) lines << t;
    files::writeLines(path, lines);
}

} // namespace layers
