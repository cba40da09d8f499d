#include "core/FileNames.h"

namespace core {

QString chainageFilePart(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) out += c;
        else if (c == u'-' || c == u'.') out += c;
        else if (c == u'X' || c == u'x') out += u'X';
    }
    // A name of dots alone, or one that starts with a dot, is not a chainage.
    while (out.startsWith(u'.')) out.remove(0, 1);
    return out;
}

} // namespace core
