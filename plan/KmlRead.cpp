/*
 * Reads a path from KML and puts it into the point grid. readKml(path) checks and opens the file
 * and hands it to readKml(device). That streams the XML to the first coordinates element inside a
 * LineString, collects its text under a size cap, and splits it with parseCoordinates. The parsed
 * points are string views into the KmlPath's own text, so that text must stay unchanged while the
 * points are used. Failures come back as the KmlPath's error text rather than as exceptions, and
 * loadKmlPoints then copies the texts into the grid.
 */
#include "plan/KmlRead.h"

#include "plan/PathGrid.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>

namespace plan {

namespace {

// The whole view must parse as one double; an empty part fails.
bool isNumber(QStringView s) {
    bool ok = false;
    (void)s.toDouble(&ok);
    return ok;
}

void parseCoordinates(KmlPath& out) {
    const QStringView all(out.text);
    qsizetype pos = 0;
    const qsizetype n = all.size();
    // Tuples are runs of non-space characters, so any mix of blanks and line ends separates them.
    while (pos < n) {
        while (pos < n && all[pos].isSpace()) ++pos;
        if (pos >= n) break;
        const qsizetype start = pos;
        while (pos < n && !all[pos].isSpace()) ++pos;
        const QStringView tuple = all.mid(start, pos - start);
        std::array<QStringView, 3> p{};
        int count = 0;
        bool good = true;
        qsizetype from = 0;
        // "77.5,12.9,0" gives three parts and "77.5,12.9" gives two, leaving p[2] an empty view.
        // "1,2,3,4" fails at the fourth part and "1,,2" fails at its empty part.
        while (good) {
            const qsizetype comma = tuple.indexOf(u',', from);
            const QStringView part = comma < 0 ? tuple.mid(from) : tuple.mid(from, comma - from);
            if (count >= 3 || !isNumber(part)) good = false;
            else p[size_t(count++)] = part;
            if (comma < 0) break;
            from = comma + 1;
        }
        // One bad tuple discards every point read so far. The error gives the tuple's 1-based
        // number and its first 60 characters.
        if (!good || count < 2) {
            out.error = QStringLiteral("Point %1 of the path is not a longitude, latitude and height: %2")
                            .arg(out.points.size() + 1)
                            .arg(tuple.left(60).toString());
            out.points.clear();
            return;
        }
        out.points.push_back(p);
    }
    // A list that is empty or only blanks yields no points, which is an error.
    if (out.points.empty()) out.error = QStringLiteral("The path of the KML file has no coordinates...");
}

} // namespace

namespace {

QString tooManyPoints(const KmlLimits& limits) {
    return QStringLiteral("The path of the KML file holds more than %1 points, more than a path of 100 km: it is not read...")
        .arg(limits.maxPoints);
}

// The text of the coordinates element the reader stands at, up to its end;
// false when it grows beyond what the limit's points can take.
bool coordinateText(QXmlStreamReader& xml, QString& text, const KmlLimits& limits) {
    // A tuple of three numbers with their digits and a separator stays within 80 characters.
    const qsizetype most = qsizetype(std::min<size_t>(limits.maxPoints, size_t(1) << 40) * 80 + 80);
    // With the default 100,000 points the cap is 8,000,080 characters; the clamp at 2^40 points
    // keeps the product from overflowing.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference) {
            text += xml.text();
            // Checked after each piece is appended, so the held text exceeds the cap by at most
            // one piece before it is dropped.
            if (text.size() > most) return false;
        } else if (t == QXmlStreamReader::EndElement) {
            return true;
        } else if (t == QXmlStreamReader::StartElement) {
            // A nested element raises an XML error but returns true; the caller then sees hasError
            // and reports it with its line.
            xml.raiseError(QStringLiteral("Expected character data."));
            return true;
        }
    }
    return true;
}

} // namespace

KmlPath readKml(QIODevice& device, const KmlLimits& limits) {
    KmlPath out;
    // Only a random-access device has a size to check. A sequential one is bounded by the text cap
    // alone; the default gives "100 MB" in the message.
    if (!device.isSequential() && device.size() > limits.maxFileSize) {
        out.error = QStringLiteral("The KML file is larger than %1 MB, more than a path of 100 km: it is not read...")
                        .arg(limits.maxFileSize / 1'000'000);
        return out;
    }
    QXmlStreamReader xml(&device);
    int lineString = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::DTD) {
            out.error = QStringLiteral("The KML file holds a document type declaration, which is not read...");
            return out;
        }
        if (t == QXmlStreamReader::StartElement) {
            // lineString counts open LineString elements, so the coordinates of a Point or other
            // element outside one are passed over.
            if (xml.name() == u"LineString") ++lineString;
            else if (lineString > 0 && xml.name() == u"coordinates") {
                if (!coordinateText(xml, out.text, limits)) {
                    out.text.clear();
                    out.error = tooManyPoints(limits);
                    return out;
                }
                // Breaking out of the loop lets the error branch after it report the XML error
                // with its line number.
                if (xml.hasError()) break;
                parseCoordinates(out);
                // The text cap allows 80 characters per point, but a short tuple such as "1,2 "
                // takes 4, so the count is checked again after parsing.
                if (out.points.size() > limits.maxPoints) {
                    out.points.clear();
                    out.error = tooManyPoints(limits);
                }
                // Only the first LineString's coordinates are read; anything after them in the
                // file is not parsed.
                return out;
            }
        } else if (t == QXmlStreamReader::EndElement && xml.name() == u"LineString") {
            --lineString;
        }
    }
    if (xml.hasError())
        out.error = QStringLiteral("The file is not a KML file: %1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
    else
        out.error = QStringLiteral("The KML file holds no path: there is no LineString with coordinates...");
    return out;
}

KmlPath readKml(const QString& path, const KmlLimits& limits) {
    // A file of the open project's folder is read only while the folder is at its place.
    try {
        // A refusal by guardRead is returned as the error text instead of propagating.
        files::guardRead(path);
    } catch (const vb::Error& e) {
        KmlPath out;
        out.error = e.description();
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        KmlPath out;
        out.error = f.exists() ? QStringLiteral("Permission denied") : QStringLiteral("File not found");
        return out;
    }
    return readKml(f, limits);
}

void loadKmlPoints(ui::GridModel& g, const KmlPath& path, bool append) {
    // An empty path, including one that failed, leaves the grid untouched.
    if (path.points.empty()) return;
    // The grid is hidden while it is filled and then given back its earlier visibility.
    const bool shown = g.isVisible();
    g.setVisible(false);
    int first;
    if (append) {
        // The first point overwrites the last row: in a grid of 5 rows, 3 points go to rows 4 to 6
        // and the grid gets 7 rows.
        first = std::max(1, g.rows() - 1);
    } else {
        first = 1;
        // Only the head and row 1 remain; row 1's column 0 keeps its text and its other cells are
        // emptied.
        g.setRows(2);
        for (int c = 1; c < g.cols(); ++c) g.setText(1, c, QString());
    }
    const int rows = first + int(path.points.size());
    g.reserveRows(rows);
    g.setRows(std::max(g.rows(), rows));
    for (size_t i = 0; i < path.points.size(); ++i) {
        const int r = first + int(i);
        const auto& p = path.points[i];
        // Every row after the first gets its row number as serial; the first keeps what it had.
        if (i > 0) g.setText(r, pc::SNo, QString::number(r));
        g.setText(r, pc::Longitude, p[0].toString());
        g.setText(r, pc::Latitude, p[1].toString());
        g.setText(r, pc::Z, p[2].toString());
    }
    g.setVisible(shown);
}

} // namespace plan
