#pragma once
// Reading a path from a KML file: the file is parsed as XML (a document type
// declaration is refused, so no entity of the file's choosing is expanded) and
// the coordinate list of its first path (LineString) is read, tuples of
// longitude, latitude and an optional height separated by any white space,
// with signed numbers. Whatever the line ends, our own export reads back.
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

class QIODevice;

namespace plan {

// The points as the file writes them (texts, so that the grid shows them as read).
struct KmlPath {
    KmlPath() = default;
    KmlPath(KmlPath&&) = default;
    KmlPath& operator=(KmlPath&&) = default;
    KmlPath(const KmlPath&) = delete;   // the views belong to this object's text
    KmlPath& operator=(const KmlPath&) = delete;
    QString text;                                 // the coordinate list
    std::vector<std::array<QStringView, 3>> points; // longitude, latitude, height ("" when absent); views into text
    QString error;                                // why nothing was read
    bool ok() const { return error.isEmpty(); }
};

// How much a KML file may hold: a path of 100 km with a point every metre is
// 100,000 points in about 5 MB; the file may carry twenty times that besides.
struct KmlLimits {
    size_t maxPoints = 100'000;
    qint64 maxFileSize = 100'000'000;
};

// A file beyond the limits gives an error, checked before the file or the
// path's text is held whole.
KmlPath readKml(const QString& path, const KmlLimits& limits = {});
KmlPath readKml(QIODevice& device, const KmlLimits& limits = {});

// The points into the point grid. Without `append` the grid becomes one row
// per point (row 1 keeps its serial number; its other cells are emptied).
// With `append` the first point takes the longitude and latitude of the grid's
// last row and the others follow it. New rows get their row numbers.
void loadKmlPoints(ui::GridModel& g, const KmlPath& path, bool append);

} // namespace plan
