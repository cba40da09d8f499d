/*
 * Reads total-station point lines into a PointFile in one pass. takeLine counts every line, skips
 * the blank ones and hands the rest to parseLine. parseLine either appends an OrgnRow with its 50
 * m cell numbers or files the 1-based line number in exactly one of the bad-line lists. takeLine
 * returns false once the points pass maxPoints, after clearing them and setting tooLarge.
 * readPointFile also clears the points for a line beyond maxLineLength. message then reports the
 * size refusal first, else the bad lines, else an empty file.
 */
#include "survey/PointFile.h"

#include "survey/SurveyGrids.h"
#include "core/ProjectFields.h"
#include "core/ValueRange.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace survey {
namespace {

// Only spaces and tabs count as blank, and an empty line is blank too.
bool isBlank(const QString& line) {
    for (QChar ch : line)
        if (ch != u' ' && ch != u'\t') return false;
    return true;
}

// A cell number that fits the stored whole number, else nothing.
bool cellFits(double coordinate) {
    // Checked before cellOf so that its cast to int never gets a value out of range; a coordinate
    // of 1e12 gives cell 2e10, which does not fit.
    const double cell = std::floor(coordinate / kCellSize);
    return std::isfinite(cell) && cell >= double(std::numeric_limits<int>::min()) &&
           cell <= double(std::numeric_limits<int>::max());
}

// The first line numbers of a list, and how many more there are.
QString lineList(const std::vector<int>& lines) {
    QStringList numbers;
    // At most twenty numbers are listed: 25 bad lines show the first 20 and " and 5 more".
    const size_t shown = std::min<size_t>(lines.size(), 20);
    for (size_t i = 0; i < shown; ++i) numbers << QString::number(lines[i]);
    QString list = numbers.join(QStringLiteral(", "));
    if (lines.size() > shown) list += QStringLiteral(" and %1 more").arg(lines.size() - shown);
    return list;
}

} // namespace

int cellOf(double coordinate) { return int(std::floor(coordinate / kCellSize)); }

int remarkSize() { return fld::Orgn::rm.shape.size; }

QString PointFile::message() const {
    // A file refused for its size reports only that, even when bad lines were also found.
    if (!tooLarge.isEmpty()) return tooLarge + QStringLiteral(" Select another File...");
    if (!badLines.empty() || !badNumbers.empty() || !beyondRoad.empty() || !badQuotes.empty() || !longRemarks.empty()) {
        QString text = kBadFormat;
        if (!badLines.empty())
            text += QStringLiteral("\r\nLines without a point number and two coordinates: ") + lineList(badLines);
        if (!badNumbers.empty())
            text += QStringLiteral("\r\nLines whose coordinates or level are not numbers: ") + lineList(badNumbers);
        if (!beyondRoad.empty())
            text += QStringLiteral("\r\nLines%1 whose coordinates or level lie beyond what a road can have "
                                   "(coordinates within %2 m either way, levels within %3 m): ")
                        .arg(fileName.isEmpty() ? QString() : QStringLiteral(" of ") + fileName,
                             QString::number(core::kCoordinate.max, 'f', 3), QString::number(core::kLevel.max, 'f', 3)) +
                    lineList(beyondRoad);
        if (!badQuotes.empty())
            text += QStringLiteral("\r\nLines with a quote that does not close a field: ") + lineList(badQuotes);
        if (!longRemarks.empty())
            text += QStringLiteral("\r\nLines whose remark is longer than %1 characters: ").arg(remarkSize()) +
                    lineList(longRemarks);
        return text;
    }
    if (points.empty()) return QStringLiteral("There is no point in the file. Select another File...");
    return {};
}

namespace {

enum class FieldRead { Number, NoNumber, Beyond };

// A coordinate or level of a field: its leading number ("12.5m" is 12.5,
// "1 2" is 12) into `value`. NoNumber for a field without a number or with a
// number cut short (a decimal comma in quotes, "4.5.6", a semicolon list);
// Beyond for a number out of `range`.
FieldRead fieldNumber(const QString& field, const core::ValueRange& range, double& value) {
    const core::LeadingNumber n = core::leadingNumber(field);
    // A field without a number is NoNumber whatever the range, and value is written only for a
    // Number.
    if (!n.number()) return FieldRead::NoNumber;
    if (!core::inRange(*n.value, range)) return FieldRead::Beyond;
    value = *n.value;
    return FieldRead::Number;
}

// Reads one line that is not blank into the file's points or its bad lines.
void parseLine(PointFile& out, const QString& line) {
    // takeLine has already counted this line, so lineCount is its 1-based number.
    const int number = out.lineCount;
    // At most five fields are split out; a null result means a quote that does not close its
    // field.
    const auto fields = files::splitCsvLine(line, 5);
    if (!fields) {
        out.badQuotes.push_back(number);
        return;
    }
    if (fields->size() < 3) {
        out.badLines.push_back(number);
        return;
    }
    auto field = [&](size_t k) { return k < fields->size() ? (*fields)[k].text : QString(); };
    OrgnRow p;
    try {
        p.Srno = vb::Val(field(0));
    } catch (const vb::Error&) { // a number too large for a Double
        out.badLines.push_back(number);
        return;
    }
    // Only an empty or all-blank level field skips the level check; p.Z then keeps the value
    // OrgnRow starts with.
    const bool noLevel = field(3).trimmed().isEmpty();   // a missing level reads 0
    const FieldRead read[] = {fieldNumber(field(1), core::kCoordinate, p.x),
                              fieldNumber(field(2), core::kCoordinate, p.y),
                              noLevel ? FieldRead::Number : fieldNumber(field(3), core::kLevel, p.Z)};
    const auto any = [&](FieldRead r) { return std::find(std::begin(read), std::end(read), r) != std::end(read); };
    // NoNumber is checked before Beyond, so a line with both is filed under badNumbers only.
    if (any(FieldRead::NoNumber)) {
        out.badNumbers.push_back(number);
        return;
    }
    if (any(FieldRead::Beyond)) {
        out.beyondRoad.push_back(number);
        return;
    }
    // Coordinates whose cell number would not fit an int are filed with the bad numbers.
    if (!cellFits(p.x) || !cellFits(p.y)) {
        out.badNumbers.push_back(number);
        return;
    }
    const QString remark = field(4);
    // The length test counts the remark exactly as split, blanks included.
    if (remark.size() > remarkSize()) {
        out.longRemarks.push_back(number);
        return;
    }
    p.rm = remark;
    p.Xc = cellOf(p.x);
    p.Yc = cellOf(p.y);
    out.points.push_back(std::move(p));
}

// Takes one line; false when the file holds more points than the limit.
bool takeLine(PointFile& out, const QString& line, const PointFileLimits& limits) {
    ++out.lineCount;
    if (isBlank(line)) return true;
    parseLine(out, line);
    // The limit is tested after each parsed line, so the read stops at the first point beyond
    // maxPoints and keeps no points at all.
    if (out.points.size() > limits.maxPoints) {
        out.points.clear();
        out.tooLarge = QStringLiteral("The file holds more than %1 points, more than a survey of 100 km; it is not read.")
                           .arg(limits.maxPoints);
        return false;
    }
    return true;
}

} // namespace

PointFile parsePointFile(const QStringList& lines, const PointFileLimits& limits) {
    PointFile out;
    for (const QString& line : lines)
        if (!takeLine(out, line, limits)) break;
    return out;
}

PointFile readPointFile(const QString& path, const PointFileLimits& limits) {
    PointFile out;
    out.fileName = QFileInfo(path).fileName();
    const files::LinesRead read = files::forEachLine(
        path, limits.maxLineLength, [&](qsizetype, const QString& line) { return takeLine(out, line, limits); });
    // read.tooLong holds the number of the overlong line, which the message shows; the points read
    // before it are dropped.
    if (read.tooLong) {
        out.points.clear();
        out.tooLarge = QStringLiteral("Line %1 is longer than %2 characters: the file is not a point file.")
                           .arg(read.tooLong)
                           .arg(limits.maxLineLength);
    }
    return out;
}

QStringList remarkList(const std::vector<OrgnRow>& points) {
    QStringList out;
    QHash<QString, bool> seen;
    for (const OrgnRow& p : points) {
        if (p.rm.isEmpty()) continue;
        // Case folding makes "Road" and "ROAD" one remark; the first spelling met is listed, and
        // the stable sort keeps it.
        const QString key = p.rm.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key, true);
        out << p.rm;
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

void fillPointGrid(ui::GridModel& grid, const std::vector<OrgnRow>& points) {
    grid.setVisible(false);
    // Row 0 is not written; points fill rows 1 to n, and SNo is the grid row number.
    grid.setRows(int(points.size()) + 1);
    int r = 1;
    for (const OrgnRow& p : points) {
        grid.setText(r, pc::SNo, QString::number(r));
        grid.setText(r, pc::Point, vb::CStr(p.Srno));
        grid.setText(r, pc::Noerthing, vb::CStr(p.x));
        grid.setText(r, pc::Easting, vb::CStr(p.y));
        grid.setText(r, pc::Z, vb::CStr(p.Z));
        grid.setText(r, pc::Remark, p.rm);
        ++r;
    }
    grid.setVisible(true);
}

} // namespace survey
