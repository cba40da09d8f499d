/*
 * Turns the Othr rows of road structures and roadside features into two numbered grids and back.
 * loadRegisterGrid fills a grid from stored rows, registerKeyPress and registerKeyDown edit its
 * cells, and registerCodeLookup writes a code's particular next to it. planRegisterSave converts
 * every grid row into a record through registerRow and refuses everything at the first bad row.
 * registerCsv and exportRegister write one grid as comma-separated text.
 */
#include "layers/RoadDetailsRegister.h"

#include "core/ProjectFields.h"
#include "core/ChainageText.h"
#include "layers/GridEdit.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/ui/GridFont.h"
#include "platform/ui/GridHeadings.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/Vb.h"

namespace layers {
namespace {

const ui::Heading kStructureHeads[7] = {{"SrNo", 400},    {"Chainage", 1000}, {"Code", 450}, {"Perticular", 1800},
                                        {"Length", 700},  {"Width", 700},     {"Remark", 2300}};
const ui::Heading kFeatureHeads[6] = {{"SrNo", 400},       {"Chainage", 1100}, {"Code", 450},
                                      {"Perticular", 2000}, {"Offset", 700},   {"Remark", 2300}};

// Any tab other than kStructureTab is named "Symbols".
QString tabName(int tab) { return tab == kStructureTab ? QStringLiteral("Notetions") : QStringLiteral("Symbols"); }


} // namespace

int registerRemarkColumn(int tab) { return tab == kStructureTab ? 6 : 5; }

void layoutRegisterGrid(ui::GridModel& g, int tab) {
    const int cols = tab == kStructureTab ? 7 : 6;
    ui::layoutNumberedList(g, tab == kStructureTab ? kStructureHeads : kFeatureHeads, cols);
}

void loadRegisterGrid(ui::GridModel& g, int tab, const std::vector<store::OthrRow>& rows) {
    layoutRegisterGrid(g, tab);
    const int wanted = tab == kStructureTab ? tno::Structure : tno::Feature;
    const int remark = registerRemarkColumn(tab);
    for (const store::OthrRow& o : rows) {
        if (o.Tno != wanted) continue;
        // Each record fills the last row, numbered with its row index (the heading is row 0), and
        // a fresh empty row is then added after it.
        const int r = g.rows() - 1;
        g.setText(r, regcol::SNo, QString::number(r));
        g.setText(r, regcol::Chn, o.chn);
        // Null Code and RemNum are shown as 0.
        g.setText(r, regcol::Code, vb::CStr(o.Code.value_or(0)));
        g.setText(r, regcol::Perticular, o.Remk);
        g.setText(r, regcol::Number, vb::CStr(o.RemNum.value_or(0.0)));
        if (tab == kStructureTab) {
            const float w = o.Widt.value_or(0.0f);
            g.setText(r, regcol::Width, w == 0 ? QString() : vb::CStr(w));
        }
        g.setText(r, remark, o.RemTx.value_or(QString()));
        g.setRows(g.rows() + 1);
    }
    // Drops the trailing empty row once a record was loaded; a tab with none keeps its one
    // numbered row.
    if (g.rows() > 2) g.setRows(g.rows() - 1);
}

QString registerCodeLookup(ui::GridModel& g, int tab) {
    // Val then Int reads the leading number and rounds it down, so "3.7" looks up 3, and text with
    // no number gives 0, which has no particular.
    const int code = int(vb::Int(vb::Val(g.text(g.row(), regcol::Code))));
    const std::optional<QString> p = tab == kStructureTab ? structureParticular(code) : featureParticular(code);
    if (!p) return kBadCode;
    // The current column moves to Perticular before the text is set, so the particular lands there
    // and not in the Code cell.
    g.setCol(regcol::Perticular);
    g.setText(*p);
    return {};
}

QString registerKeyPress(ui::GridModel& g, int tab, int keyAscii, QString& copied) {
    const int r = g.row(), c = g.col();
    const QString t = g.text();
    switch (keyAscii) {
    case ui::key::CtrlC: copied = t; return {};
    case ui::key::CtrlV: g.setText(copied); return {};
    case ui::key::CtrlB: g.setText(t + copied); return {};
    case ui::key::Back:
        if (!t.isEmpty()) g.setText(t.left(t.size() - 1));
        return {};
    case ui::key::Return:
        // Enter in the Code column looks the code up instead of moving right.
        if (c == regcol::Code) return registerCodeLookup(g, tab);
        if (c < g.cols() - 1) g.setCol(c + 1);
        else enterPastLastColumn(g);
        return {};
    default: break;
    }
    // Control characters not handled above are ignored.
    if (keyAscii < ui::key::Space) return {};
    const QChar ch(keyAscii);
    const bool numberColumn = c <= regcol::Code;
    // Every column allows one period per cell, text columns included; a second is dropped.
    if (ch == u'.') {
        if (!t.contains(u'.')) g.setText(t + ch);
    } else if (numberColumn) {
        // Columns SNo, Chainage and Code take only digits, "/" and one "-".
        if (ch == u'-') {
            if (!t.contains(u'-')) g.setText(t + ch);
        } else if (ch.isDigit() || ch == u'/') {
            g.setText(t + ch);
        }
    } else {
        g.setText(r, c, t + ch);
    }
    return {};
}

void registerKeyDown(ui::GridModel& g, int keyCode) {
    if (keyCode == ui::key::Delete) g.setText(QString());
    else if (keyCode == ui::key::F12) ui::stepFontSize(g);
}

namespace {

// A number cell: blank leaves the field unset; any other text must be a number.
// Returns false (with the refusal) when it is not.
bool numberCell(const ui::GridModel& g, int r, int col, const char* name, std::optional<double>& into, QString& why) {
    const QString text = g.text(r, col);
    // Blank text leaves `into` as it was passed, unset, and counts as valid.
    if (text.trimmed().isEmpty()) return true;
    into = numberText(text);
    if (!into) why = QStringLiteral("%1 \"%2\" is not a number...").arg(QString::fromLatin1(name), text.trimmed());
    return bool(into);
}

// One grid row as the record it is stored as; a refusal in `why` otherwise.
std::optional<store::OthrRow> registerRow(const ui::GridModel& g, int tab, int r, int kmDigits, QString& why) {
    const bool structure = tab == kStructureTab;
    store::OthrRow o;
    o.Tno = structure ? tno::Structure : tno::Feature;
    const QString chn = g.text(r, regcol::Chn);
    const std::optional<QString> normal = core::normalChainage(chn, kmDigits);
    if (!normal) {
        why = core::badChainageMessage(chn);
        return std::nullopt;
    }
    o.chn = *normal;
    std::optional<double> code, width;
    if (!numberCell(g, r, regcol::Code, "Code", code, why)) return std::nullopt;
    if (code) {
        // The code must fit a 16-bit Integer before conversion; for example, 40000 is refused.
        if (*code < -32768 || *code > 32767) {
            why = QStringLiteral("Code \"%1\" is not a Code...").arg(g.text(r, regcol::Code).trimmed());
            return std::nullopt;
        }
        o.Code = vb::CInt(*code);
    }
    if (!numberCell(g, r, regcol::Number, structure ? "Length" : "Offset", o.RemNum, why)) return std::nullopt;
    const QString remk = g.text(r, regcol::Perticular);
    // Blank text is stored as "--".
    o.Remk = remk.trimmed().isEmpty() ? QStringLiteral("--") : remk;
    QString remTx = g.text(r, registerRemarkColumn(tab));
    if (structure) {
        if (!numberCell(g, r, regcol::Width, "Width", width, why)) return std::nullopt;
        // A blank Width is stored as 1. The structures' remark is cut to 50 characters before the
        // length check; the features' remark is not.
        o.Widt = float(width.value_or(1.0));
        remTx = remTx.left(50);
    }
    o.RemTx = remTx.trimmed().isEmpty() ? QStringLiteral("--") : remTx;
    constexpr int remkSize = fld::Othr::Remk.shape.size, remTxSize = fld::Othr::RemTx.shape.size;
    // Only the first over-long text is reported, Perticular before Remark.
    if (o.Remk.size() > remkSize) why = QStringLiteral("Perticular is longer than %1 characters...").arg(remkSize);
    else if (o.RemTx->size() > remTxSize) why = QStringLiteral("Remark is longer than %1 characters...").arg(remTxSize);
    if (!why.isEmpty()) return std::nullopt;
    return o;
}

} // namespace

RegisterSave planRegisterSave(const ui::GridModel& structures, const ui::GridModel& features, int kmDigits) {
    RegisterSave out;
    for (int tab : {kStructureTab, kFeatureTab}) {
        const ui::GridModel& g = tab == kStructureTab ? structures : features;
        // Serials restart at 1 for each tab, and rows with a blank chainage are skipped without
        // using one.
        long serial = 1;
        for (int r = 1; r < g.rows(); ++r) {
            if (g.text(r, regcol::Chn).trimmed().isEmpty()) continue;
            QString why;
            std::optional<store::OthrRow> o = registerRow(g, tab, r, kmDigits, why);
            if (!o) {
                // The row number is the grid row, 1 for the first under the heading. The first
                // refusal discards every row already converted, so nothing is saved.
                out.refusal = QStringLiteral("%1, row %2: ").arg(tabName(tab)).arg(r) + why;
                out.rows.clear();
                return out;
            }
            o->SNo = serial++;
            out.rows.push_back(std::move(*o));
        }
    }
    return out;
}

QString registerExportPath(const QString& projectFolder, int tab) {
    // The folder is joined without a separator, so it has to end with one; tab 1 gives
    // "<folder>Oth1.csv".
    return projectFolder + QStringLiteral("Oth") + QString::number(tab) + QStringLiteral(".csv");
}

QByteArray registerCsv(const ui::GridModel& g) {
    QString text;
    // Row 0, the heading, is written too.
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c) text += files::csvField(g.text(r, c)) + QLatin1Char(',');
        text += QStringLiteral("\r\n");
    }
    return files::encode1252(text);
}

QString exportRegister(const ui::GridModel& g, const QString& projectFolder, int tab) {
    const QString path = registerExportPath(projectFolder, tab);
    files::writeBytesAtomic(path, registerCsv(g));
    return path + QStringLiteral(" file is Generated.");
}

} // namespace layers
