#include "levelbook/SheetImport.h"

#include "levelbook/BookGrid.h"
#include "platform/sheet/CellAddress.h"
#include "core/ValueRange.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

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
    // A number cell read as its number (a text as the number it writes,
    // exponents included, else cleaned); a text without any digit is reported
    // and read as empty. A number outside `range` refuses the import, naming
    // the cell.
    QString number(const QString& letters, int row, const core::ValueRange& range) {
        const QString address = letters + QString::number(row);
        const int c = sheet::columnIndex(letters);
        if (c >= 0 && size_t(c) < cells_->size() && (*cells_)[size_t(c)].type == sheet::CellValue::Type::Number) {
            const sheet::CellValue& v = (*cells_)[size_t(c)];
            return checked(v.number, v.toString(), address, range);
        }
        return cleaned(text(letters, row), address, range);
    }
    QString cleaned(const QString& raw, const QString& address, const core::ValueRange& range) {
        if (const std::optional<double> v = core::numberText(raw)) return checked(*v, raw, address, range);
        const QString n = nMrc(raw);
        if (hasDigit(n)) {
            const std::optional<double> v = core::numberText(n);
            if (v) return checked(*v, raw, address, range);
        }
        if (vb::Trim(raw).isEmpty()) return {};
        out_.unreadable << address;
        return {};
    }
    // The chainage of a chainage cell (std::nullopt when the cell is no
    // chainage); a number of metres beyond the widest chainage refuses the
    // import, naming the cell.
    std::optional<QString> chainage(const QString& letters, int row) {
        const QString address = letters + QString::number(row);
        const int c = sheet::columnIndex(letters);
        if (c >= 0 && size_t(c) < cells_->size() && (*cells_)[size_t(c)].type == sheet::CellValue::Type::Number) {
            const sheet::CellValue& v = (*cells_)[size_t(c)];
            checked(v.number, v.toString(), address, core::kChainage);
            // To the millimetre, without trailing zeros (540.5, not 540.500000).
            QString metres = QString::number(v.number, 'f', 3);
            while (metres.endsWith(u'0')) metres.chop(1);
            if (metres.endsWith(u'.')) metres.chop(1);
            return sheetChainage(metres);
        }
        const QString t = text(letters, row);
        if (!t.contains(u'-') && !t.contains(u'/'))
            if (const std::optional<double> v = core::numberText(t)) checked(*v, t, address, core::kChainage);
        return sheetChainage(t);
    }

    static QString checked(double v, const QString& shown, const QString& address, const core::ValueRange& range) {
        if (!core::inRange(v, range))
            throw vb::Error(vb::err::Overflow, core::outOfRangeMessage(QStringLiteral("The cell ") + address, shown, range) +
                                                   QStringLiteral(" The book is left as it was."));
        return QString::number(v, 'f', 6);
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

std::optional<QString> sheetChainage(const QString& cell) {
    // Whitespace around the chainage (blanks, a tab, a line end a cell was
    // pasted with) is none of it: "540\t" is 540 as "540" is.
    const QString c = cell.trimmed();
    if (c.isEmpty()) return QString();
    if (vb::UCase(c) == QLatin1String("CP")) return QStringLiteral("CP");
    QString t = c;
    t.replace(u'/', u'-');
    if (t.contains(u'-')) return t;
    // Metres: a number followed by nothing but a unit of metres ("540",
    // "540.5 m", "540<tab>m"). Anything else after it ("0+540", "0 TBM",
    // "0x10") makes the cell no chainage: read by its number it would be
    // another one (00-000). A decimal comma ("1,5") is no chainage either:
    // read as 1 it would be another one.
    const core::LeadingNumber lead = core::leadingNumber(c);
    const QString unit = c.mid(lead.end).trimmed();
    if (!unit.isEmpty() && unit.compare(QLatin1String("m"), Qt::CaseInsensitive) != 0) return std::nullopt;
    const std::optional<double> x = lead.number();
    if (!x || !core::inRange(*x, core::kChainage)) return std::nullopt;
    // The whole metres, read from the part before the point when there is a
    // fraction, must lie within the widest chainage before they become a
    // whole number.
    const QString metres = c.left(lead.end);
    double whole = *x;
    QString fraction;
    if (*x != vb::Int(*x)) {
        const qsizetype dot = metres.indexOf(u'.');
        const std::optional<double> w = core::leadingNumber(metres.left(dot)).value;
        if (!w || !core::inRange(*w, core::kChainage)) return std::nullopt;
        whole = *w;
        fraction = QStringLiteral(".") + metres.mid(dot + 1).trimmed();
    }
    const long long n = (long long)whole;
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

SheetImportOutcome importSheet(ui::GridModel& book, const SheetRows& rows, const SheetImportChoices& o) {
    SheetImportOutcome out;
    SheetReader read(out);
    // The sheet is read whole into a copy; the book takes it only when it read.
    ui::GridModel g = book;
    if (!o.chkAppend) resetBook(g);
    else g.setRows(g.rows() + 1);

    // One sheet row (numbered from 1) into the book; false at the row that
    // ends the import.
    const auto readRow = [&](int row, const std::vector<sheet::CellValue>& cells) -> bool {
        read.setRow(cells);
        const int r = g.rows() - 1;
        QString centre, right, bs, is, fs, hi, rl;
        // A cell that is no chainage is left out: the line keeps its sights
        // (the levelling goes on through it) but no chainage, so it goes into
        // no section. It is no row without data.
        const std::optional<QString> chn = read.chainage(o.cboCol[0], row);
        if (!chn) out.noChainage << o.cboCol[0] + QString::number(row);
        g.setText(r, col::Chn, chn.value_or(QString()));
        bool skip = false;
        if (!o.chkNgv) {
            const QString left = read.number(o.cboCol[2], row, core::kOffset);
            centre = read.number(o.cboCol[3], row, core::kOffset);
            right = read.number(o.cboCol[4], row, core::kOffset);
            g.setText(r, col::Left, formatted(left, "#0.###"));
            g.setText(r, col::Center, formatted(centre, "#0.###"));
            g.setText(r, col::Right, formatted(right, "#0.###"));
        } else {
            const QString offset = o.chkFix ? read.cleaned(o.txtFix, QStringLiteral("Fixed Offset"), core::kOffset)
                                            : read.number(o.cboCol[1], row, core::kOffset);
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
                bs = read.number(o.cboCol[5], row, core::kLevel);
                is = read.number(o.cboCol[6], row, core::kLevel);
                fs = read.number(o.cboCol[7], row, core::kLevel);
                hi = read.number(o.cboCol[8], row, core::kLevel);
                g.setText(r, col::BS, formatted(bs, "#0.###"));
                g.setText(r, col::IS, formatted(is, "#0.###"));
                g.setText(r, col::FS, formatted(fs, "#0.###"));
                g.setText(r, col::HI, formatted(hi, "#0.000"));
            }
            rl = read.number(o.cboCol[9], row, core::kLevel);
            g.setText(r, col::RL, formatted(rl, "#0.000"));
            g.setRows(g.rows() + 1);
            ++out.lines;
        }
        if (chn && chn->isEmpty() && centre.isEmpty() && right.isEmpty() && bs.isEmpty() && is.isEmpty() && fs.isEmpty() &&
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
    out.noChainage.removeDuplicates();
    book = g;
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
    // Twenty cells named at most, then " ...".
    const auto cells = [](const QStringList& list) {
        return list.mid(0, 20).join(QStringLiteral(", ")) + (list.size() > 20 ? QStringLiteral(" ...") : QString());
    };
    QStringList parts;
    if (!outcome.noChainage.isEmpty())
        parts << QStringLiteral("Chainage cells that are not a chainage (a chainage is written like 02-540 or 540) were left out, %1 in all: %2. "
                                "Their lines were read without a chainage, so they go into no section.")
                     .arg(outcome.noChainage.size())
                     .arg(cells(outcome.noChainage));
    if (!outcome.unreadable.isEmpty())
        parts << QStringLiteral("These cells could not be read and were taken as empty: ") + cells(outcome.unreadable);
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace levelbook
