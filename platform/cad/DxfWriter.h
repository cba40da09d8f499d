#pragma once
// Writes a drawing as an ASCII DXF file of release 2000 (AC1015), so that
// lightweight polylines, block attributes and extended data are kept.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace cad {

class Document;

// Writes the file atomically (beside the target, then renamed over it); a
// file that cannot be written raises vb::Error 70 ("Permission denied").
void writeDxf(const Document& document, const QString& path);
void writeDxf(const Document& document, QIODevice& device);
QByteArray dxfBytes(const Document& document);

} // namespace cad
