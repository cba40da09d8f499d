#pragma once
// Reads an ASCII DXF drawing (release 12 to 2018 files; the entities the
// drawing model knows become entities of their kind, others are kept as read).
#include <QByteArray>
#include <QString>

namespace cad {

class Document;

// Reads into an empty document once the file guard (files::setFileGuard) let
// its path pass; a missing or unreadable file raises FilerError.
void readDxf(const QString& path, Document& document);
void readDxfBytes(const QByteArray& bytes, Document& document);

} // namespace cad
