#include "levelbook/SheetImport.h"

#include "levelbook/BookGrid.h"
#include "platform/sheet/CellAddress.h"
#include "platform/vb/Vb.h"

namespace levelbook {

namespace {

bool hasDigit(const QString& t) {
    for (QChar c : t)
        if (c.isDigit()) return true;
    return false;
}

// The cells of the sheet row being read.
class SheetReader {
public:
    explicit SheetReader(SheetImportOutcome& out) : out_(out) {}
    void setRow(const std::vector<sheet::CellValue>& cells) { cells_ = &cells; }

    // The text of a cell; an error value counts as empty and is reported.
    QString text(const QString& letters, int row) {
        const int c = sheet::columnIndex(letters);
        if (c < 0 || size_t(c) >= cells_->size()) return {};
        const sheet::CellValue& v = (*cells_)[size_t(c)];
        if (v.type == sheet::CellValue::Type::Error) {
            out_.unreadable << letters + QString::number(row);
            return {};
        }
        return v.toString();
    }
    // A number cell cleaned; a text without any digit is reported and read as empty.
    QString number(const QString& letters, int row) { return cleaned(text(letters, row), letters + QString::number(row)); }
    QString cleaned(const QString& raw, const QString& address) {
        const QString n = nMrc(raw);
        if (hasDigit(n) || vb::Trim(raw).isEmpty()) return n;
        out_.unreadable << address;
        return {};
    }

private:
    const std::vector<sheet::CellValue>* cells_ = nullptr;
    SheetImportOutcome& out_;
};

QString formatted(const QString& cleaned, const char* pattern) {
    return cleaned.isEmpty() ? QString() : vb::Format(vb::Val(cleaned), pattern);
}

} // namespace

void SheetImportChoices::setThreeColumnLayout() {
    cboCol = {"A", "A", "B", "C", "D", "E", "F", "G", "H", "I"};
}

void SheetImportChoices::setOneColumnLayout() {
    cboCol[0] = "A";
    cboCol[1] = "B";
    cboCol[5] = "C";
    cboCol[6] = "D";
    cboCol[7] = "E";
    cboCol[8] = "F";
    cboCol[9] = "G";
}

QStringList columnChoices() {
    QStringList out;
    for (int c = 0; c < 55; ++c) out << sheet::columnLetters(c);
    return out;
}

QString nMrc(const QString& text) {
    QString t = vb::Trim(text);
    if (t.isEmpty()) return t;
    if (!t.contains(u'.')) {
        const qsizetype comma = t.indexOf(u',');
        if (comma >= 0) t[comma] = u'.';
    }
    QString out;
    bool point = false;
    for (QChar c : t) {
        if (c.isDigit() && c.unicode() < 128) out += c;
        else if (!point && c == u'-') out += c;
        else if (!point && c == u'.') out += c, point = true;
    }
    return out;
}

QString sheetChainage(const QString& cell) {
    const QString c = vb::Trim(cell);
    if (c.isEmpty()) return {};
    if (vb::UCase(c) == QLatin1String("CP")) return QStringLiteral("CP");
    QString t = c;
    t.replace(u'/', u'-');
    if (t.contains(u'-')) return vb::Trim(t);
    const double x = vb::Val(c);
    long long n;
    QString fraction;
    if (x == vb::Int(x)) {
        n = (long long)x;
    } else {
        const qsizetype dot = c.indexOf(u'.');
        n = (long long)vb::Val(c.left(dot));
        fraction = QStringLiteral(".") + vb::Trim(c.mid(dot + 1));
    }
    QString out;
    if (n <= 0) out = QStringLiteral("00-000");
    else if (n < 10) out = QStringLiteral("00-00") + QString::number(n);
    else if (n < 100) out = QStringLiteral("00-0") + QString::number(n);
    else if (n < 1000) out = QStringLiteral("00-") + QString::number(n);
    else {
        const QString digits = QString::number(n);
        out = (n < 10000 ? QStringLiteral("0") : QString()) + digits.left(digits.size() - 3) + u'-' + digits.right(3);
    }
    return vb::Trim(out + fraction);
}

SheetImportOutcome importSheet(ui::GridModel& g, const SheetRows& rows, const SheetImportChoices& o) {
    SheetImportOutcome out;
    SheetReader read(out);
    ui::HiddenGrid hidden(g);
    if (!o.chkAppend) resetBook(g);
    else g.setRows(g.rows() + 1);

    // One sheet row (numbered from 1) into the book; false at the row that
    // ends the import.
    const auto readRow = [&](int row, const std::vector<sheet::CellValue>& cells) -> bool {
        read.setRow(cells);
        const int r = g.rows() - 1;
        QString centre, right, bs, is, fs, hi, rl;
        const QString chnCell = read.text(o.cboCol[0], row);
        const QString chn = sheetChainage(chnCell);
        if (!chn.isEmpty() && chn != QLatin1String("CP") && !hasDigit(chnCell))
            out.unreadable << o.cboCol[0] + QString::number(row);
        g.setText(r, col::Chn, chn);
        bool skip = false;
        if (!o.chkNgv) {
            const QString left = read.number(o.cboCol[2], row);
            centre = read.number(o.cboCol[3], row);
            right = read.number(o.cboCol[4], row);
            g.setText(r, col::Left, formatted(left, "#0.###"));
            g.setText(r, col::Center, formatted(centre, "#0.###"));
            g.setText(r, col::Right, formatted(right, "#0.###"));
        } else {
            const QString offset = o.chkFix ? read.cleaned(o.txtFix, QStringLiteral("Fixed Offset"))
                                            : read.number(o.cboCol[1], row);
            if (offset.isEmpty()) {
                skip = true;
            } else {
                const double v = vb::Val(offset);
                if (v == 0) g.setText(r, col::Center, formatted(offset, "#0.###"));
                else if (v > 0) g.setText(r, col::Right, formatted(offset, "#0.###"));
                else g.setText(r, col::Left, vb::Format(-v, "#0.###"));
            }
        }
        if (!skip) {
            if (o.chkBIF) {
                bs = read.number(o.cboCol[5], row);
                is = read.number(o.cboCol[6], row);
                fs = read.number(o.cboCol[7], row);
                hi = read.number(o.cboCol[8], row);
                g.setText(r, col::BS, formatted(bs, "#0.###"));
                g.setText(r, col::IS, formatted(is, "#0.###"));
                g.setText(r, col::FS, formatted(fs, "#0.###"));
                g.setText(r, col::HI, formatted(hi, "#0.000"));
            }
            rl = read.number(o.cboCol[9], row);
            g.setText(r, col::RL, formatted(rl, "#0.000"));
            g.setRows(g.rows() + 1);
            ++out.lines;
        }
        if (chn.isEmpty() && centre.isEmpty() && right.isEmpty() && bs.isEmpty() && is.isEmpty() && fs.isEmpty() &&
            hi.isEmpty() && rl.isEmpty()) {
            if (!skip) --out.lines;   // the row without data is no line of the book
            return false;
        }
        return true;
    };

    // Rows come in order from row 2; a row the sheet does not hold is empty and
    // ends the import, as does the row after the last.
    static const std::vector<sheet::CellValue> none;
    int next = 2;
    bool ended = false;
    rows([&](int index, const std::vector<sheet::CellValue>& cells) {
        const int row = index + 1;
        if (row < next) return true;
        for (; next < row; ++next)
            if (!readRow(next, none)) return !(ended = true);
        ++next;
        if (!readRow(row, cells)) return !(ended = true);
        return true;
    });
    if (!ended && next <= sheet::kMaxRows) readRow(next, none);
    if (g.rows() > 5) g.setRows(g.rows() - 1);
    out.unreadable.removeDuplicates();
    return out;
}

SheetImportOutcome importSheet(ui::GridModel& g, const sheet::SheetCells& cells, const SheetImportChoices& o) {
    return importSheet(g, SheetRows([&cells](const sheet::XlsxReader::RowVisitor& visit) {
        std::vector<sheet::CellValue> row;
        int current = -1;
        for (const auto& [at, v] : cells.cells) {
            if (at.first != current) {
                if (current >= 0 && !visit(current, row)) return;
                row.clear();
                current = at.first;
            }
            if (size_t(at.second) >= row.size()) row.resize(size_t(at.second) + 1);
            row[size_t(at.second)] = v;
        }
        if (current >= 0) visit(current, row);
    }), o);
}

SheetImportOutcome importSheet(ui::GridModel& g, const sheet::XlsxReader& reader, const QString& sheetName,
                               const SheetImportChoices& o) {
    return importSheet(g, SheetRows([&](const sheet::XlsxReader::RowVisitor& visit) { reader.forEachRow(sheetName, visit); }), o);
}

QString unreadableMessage(const SheetImportOutcome& outcome) {
    if (outcome.unreadable.isEmpty()) return {};
    QStringList shown = outcome.unreadable.mid(0, 20);
    QString msg = QStringLiteral("These cells could not be read and were taken as empty: ") + shown.join(QStringLiteral(", "));
    if (outcome.unreadable.size() > shown.size()) msg += QStringLiteral(" ...");
    return msg;
}

} // namespace levelbook
