#pragma once
// Names of the files the program writes into a project folder. A part taken
// from a typed or stored chainage text keeps only the characters a chainage
// has (digits, "-", "." and the "X" of a repeated chainage), so no text can
// lead a file out of the folder or make a name the file system refuses.
#include <QString>

namespace core {

// "01-250.5X" stays; "../00-000" gives "..00-000" -> "00-000" once the dots
// that lead the text are dropped; an empty result stays empty.
QString chainageFilePart(const QString& text);

} // namespace core
