#include "survey/PointFile.h"

#include "survey/SurveyGrids.h"
#include "core/ProjectFields.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace survey {
namespace {

// Up to five fields; the comma that would start a sixth ends the line.
QStringList splitFields(const QString& line) {
    QStringList fields(5);
    int field = 0;
    for (QChar ch : line) {
        if (ch == u',') {
            if (++field > 4) break;
        } else {
            fields[field] += ch;
        }
    }
    return fields;
}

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
    if (!badLines.empty() || !longRemarks.empty()) {
        QString text = kBadFormat;
        if (!badLines.empty())
            text += QStringLiteral("\r\nLines without a point number and two coordinates: ") + lineList(badLines);
        if (!longRemarks.empty())
            text += QStringLiteral("\r\nLines whose remark is longer than %1 characters: ").arg(remarkSize()) +
                    lineList(longRemarks);
        return text;
    }
    if (points.empty()) return QStringLiteral("There is no point in the file. Select another File...");
    return {};
}

PointFile parsePointFile(const QStringList& lines) {
    PointFile out;
    out.points.reserve(size_t(lines.size()));
    for (const QString& line : lines) {
        ++out.lineCount;
        if (isBlank(line)) continue;
        if (line.count(u',') < 2) {
            out.badLines.push_back(out.lineCount);
            continue;
        }
        const QStringList f = splitFields(line);
        OrgnRow p;
        try {
            p.Srno = vb::Val(f[0]);
            p.x = vb::Val(f[1]);
            p.y = vb::Val(f[2]);
            p.Z = vb::Val(f[3]);
        } catch (const vb::Error&) { // a number too large for a Double
            out.badLines.push_back(out.lineCount);
            continue;
        }
        if (!cellFits(p.x) || !cellFits(p.y)) {
            out.badLines.push_back(out.lineCount);
            continue;
        }
        if (f[4].size() > remarkSize()) {
            out.longRemarks.push_back(out.lineCount);
            continue;
        }
        p.rm = f[4];
        p.Xc = cellOf(p.x);
        p.Yc = cellOf(p.y);
        out.points.push_back(std::move(p));
    }
    return out;
}

PointFile readPointFile(const QString& path) { return parsePointFile(files::readLines(path)); }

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
