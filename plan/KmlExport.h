#pragma once
// The path of the point grid written out as a KML file: a copy of the template
// plan.kml (the opening of a document, ending in the open coordinate list of
// its path), then the coordinates of every point, the path's closing tags, one
// point placemark per grid row named by its chainage text, and the document's
// closing tags. Texts are escaped for XML, so no cell can break the file.
#include "platform/ui/GridModel.h"

#include <QString>

namespace plan {

// The template must end with "<coordinates>" (blanks after it aside); a
// template that does not raises vb::Error before anything is written. The
// output replaces `outputPath` as a whole (written beside it, then renamed).
void exportKml(const ui::GridModel& g, const QString& templatePath, const QString& outputPath);

// "<folder>Plan.kml File is created.."
QString kmlCreatedMessage(const QString& projectFolder);

} // namespace plan
