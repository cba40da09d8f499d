#include "survey/PointFile.h"

#include "survey/SurveyGrids.h"
#include "core/ProjectFields.h"
#include "platform/files/Csv.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace survey {
namespace {

bool isBlank(const QString& line) {
    for (QChar ch : line)
        if (ch != u' ' && ch != u'\t') return false;
    return true;
}

// A cell number that fits the stored whole number, else nothing.
bool cellFits(double coordinate) {
    const double cell = std::floor(coordinate / kCellSize);
    return std::isfinite(cell) && cell >= double(std::numeric_limits<int>::min()) &&
           cell <= double(std::numeric_limits<int>::max());
}

// The first line numbers of a list, and how many more there are.
QString lineList(const std::vector<int>& lines) {
    QStringList numbers;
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
    if (!tooLarge.isEmpty()) return tooLarge + QStringLiteral(" Select another File...");
    if (!badLines.empty() || !badNumbers.empty() || !badQuotes.empty() || !longRemarks.empty()) {
        QString text = kBadFormat;
        if (!badLines.empty())
            text += QStringLiteral("\r\nLines without a point number and two coordinates: ") + lineList(badLines);
        if (!badNumbers.empty())
            text += QStringLiteral("\r\nLines whose coordinates or level are not numbers: ") + lineList(badNumbers);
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

// The number a field holds when it is wholly one (blanks ignored): sign,
// digits with at most one decimal point, an exponent; finite. Else nothing.
std::optional<double> wholeNumber(const QString& field) {
    QString t;
    t.reserve(field.size());
    for (QChar c : field)
        if (c != u' ' && c != u'\t') t += c;
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
        return i - from;
    };
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    qsizetype mantissa = digits();
    if (i < n && t[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads one line that is not blank into the file's points or its bad lines.
void parseLine(PointFile& out, const QString& line) {
    const int number = out.lineCount;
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
    const std::optional<double> x = wholeNumber(field(1)), y = wholeNumber(field(2));
    const bool noLevel = field(3).trimmed().isEmpty();
    const std::optional<double> z = noLevel ? std::optional<double>(0) : wholeNumber(field(3));
    if (!x || !y || !z) {
        out.badNumbers.push_back(number);
        return;
    }
    p.x = *x;
    p.y = *y;
    p.Z = *z;
    if (!cellFits(p.x) || !cellFits(p.y)) {
        out.badNumbers.push_back(number);
        return;
    }
    const QString remark = field(4);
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
    const files::LinesRead read = files::forEachLine(
        path, limits.maxLineLength, [&](qsizetype, const QString& line) { return takeLine(out, line, limits); });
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
