/*
 * Writes and reads single lines of comma-separated text. csvField quotes a field only when its
 * text needs quotes, and csvLine joins fields written that way with commas. splitCsvLine reverses
 * this for one line and keeps, for each field, whether it was quoted.
 */
#include "platform/files/Csv.h"

namespace files {

QString csvField(const QString& text) {
    // Blanks at either end force quotes; an empty text is written as nothing, with no quotes.
    bool quote = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
    for (QChar c : text) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            quote = true;
            break;
        }
    }
    if (!quote) return text;
    QString out = text;
    // Each quote is doubled: a"b is written as "a""b".
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString csvLine(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields) out << csvField(f);
    return out.join(u',');
}

std::optional<std::vector<CsvField>> splitCsvLine(QStringView line, int maxFields) {
    std::vector<CsvField> fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        CsvField field;
        if (i < n && line[i] == u'"') {
            field.quoted = true;
            ++i;
            while (true) {
                if (i >= n) return std::nullopt; // not closed on the line
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field.text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text += line[i++];
            }
            // A closing quote must be followed by a comma or by the end of the line, so "a"b gives
            // nothing.
            if (i < n && line[i] != u',') return std::nullopt; // text after the closing quote
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            field.text = line.mid(i, end - i).toString();
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= n) break;
        // line[i] is a comma
        if (maxFields > 0 && int(fields.size()) >= maxFields) break;
        // After stepping past the comma, a comma that ends the line gives one more, empty field:
        // "a," gives "a" and "".
        ++i;
    }
    return fields;
}

} // namespace files
