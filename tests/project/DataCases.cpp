/*
 * Drives file-based data tests: each "*.case" file under the source tree's tests/data/<kind>
 * folder is split into bracketed blocks, and runDataCase handles them in three passes regardless
 * of where they sit in the file. First every "table" block inserts its rows into the database.
 * Then every "run" block hands each line to the caller's command callback. Last, every "expect"
 * block queries a table and compares the stored rows with the listed ones. All problems are
 * reported as non-fatal test failures tagged with file path and line number, so one case can
 * report many faults.
 */
#include "tests/project/DataCases.h"

#include "core/ProjectFields.h"
#include "core/StoredRow.h"
#include "platform/db/FieldValue.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

namespace testsupport {
namespace {

// Keeps the 1-based line number in the file so every failure can point back to its source line.
struct Line {
    int number = 0;
    QString text;
};

struct Block {
    Line head;              // "[...]" without the brackets
    std::vector<Line> lines;
};

// Splits on '|' and trims each cell; "a | b" gives ["a", "b"], while "| a |" gives ["", "a", ""].
QStringList cells(const QString& line) {
    QStringList out;
    for (const QString& c : line.split(u'|')) out << c.trimmed();
    return out;
}

// Counts every raw line, blank and '#' lines included, so reported numbers match the file; an
// unreadable file yields no blocks after one failure.
std::vector<Block> readBlocks(const DataCase& c) {
    std::vector<Block> blocks;
    QFile f(c.path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << c.path.toStdString();
        return blocks;
    }
    QTextStream in(&f);
    int number = 0;
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        ++number;
        const QString t = raw.trimmed();
        if (t.isEmpty() || t.startsWith(u'#')) continue;
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            blocks.push_back(Block{Line{number, t.mid(1, t.size() - 2).trimmed()}, {}});
            continue;
        }
        // Lines before any "[...]" head belong to no block, so they are reported and dropped.
        if (blocks.empty()) {
            ADD_FAILURE() << c.path.toStdString() << ":" << number << ": a line before the first [block]";
            continue;
        }
        blocks.back().lines.push_back(Line{number, t});
    }
    return blocks;
}

// The declared fields a header names; nullptr entries for unknown names (reported).
std::vector<const fld::Field*> fieldsOf(const fld::Table& table, const QStringList& names, const QString& where) {
    std::vector<const fld::Field*> out;
    for (const QString& n : names) {
        const fld::Field* f = table.find(n);
        if (!f) ADD_FAILURE() << where.toStdString() << ": " << table.name << " has no field " << n.toStdString();
        out.push_back(f);
    }
    return out;
}

// The block's first line is a header of field names and each later line is one row; unknown fields
// stay nullptr and are simply not set, so the row is still inserted without them.
void fillTable(db::Database& db, const DataCase& c, const Block& b, const fld::Table& table) {
    if (b.lines.empty()) return;
    const QString at = c.path + u':' + QString::number(b.lines.front().number);
    const std::vector<const fld::Field*> fields = fieldsOf(table, cells(b.lines.front().text), at);
    for (size_t i = 1; i < b.lines.size(); ++i) {
        const Line& l = b.lines[i];
        const QStringList values = cells(l.text);
        // A row whose cell count differs from the header is reported and skipped rather than
        // padded.
        if (values.size() != qsizetype(fields.size())) {
            ADD_FAILURE() << c.path.toStdString() << ":" << l.number << ": " << values.size() << " cells for "
                          << fields.size() << " fields";
            continue;
        }
        store::Row row(table);
        for (size_t k = 0; k < fields.size(); ++k)
            if (fields[k]) row.set(*fields[k], values[qsizetype(k)].isEmpty() ? QVariant() : QVariant(values[qsizetype(k)]));
        try {
            store::insertRow(db, row);
        } catch (const vb::Error& e) {
            ADD_FAILURE() << c.path.toStdString() << ":" << l.number << ": " << e.description().toStdString();
        }
    }
}

// Empty text matches null or an empty string; text that parses as a number matches within 0.0005,
// so "1.5" accepts 1.5004 but not 1.501, and "1.50" matches 1.5; anything else must match as exact
// text.
bool matches(const QVariant& actual, const QString& expected) {
    if (expected.isEmpty())
        return !actual.isValid() || (actual.typeId() == QMetaType::QString && actual.toString().isEmpty());
    bool isNumber = false;
    const double e = expected.toDouble(&isNumber);
    if (isNumber) {
        if (!actual.isValid()) return false;
        bool ok = false;
        const double a = actual.toDouble(&ok);
        return ok && std::fabs(a - e) <= 0.0005;
    }
    return actual.isValid() && actual.toString() == expected;
}

// The head has the form "expect T [where K = V] [by A, B]"; "expect T where K = 7 by A" becomes
// SELECT of the header fields FROM T WHERE K = ? ORDER BY A, rowid, with "7" bound.
void checkTable(db::Database& db, const DataCase& c, const Block& b) {
    static const QRegularExpression form(
        QStringLiteral("^expect\\s+(\\w+)(?:\\s+where\\s+(\\w+)\\s*=\\s*(.+?))?(?:\\s+by\\s+(.+))?$"));
    const QString at = c.path + u':' + QString::number(b.head.number);
    const QRegularExpressionMatch m = form.match(b.head.text);
    const fld::Table* table = m.hasMatch() ? fld::findTable(m.captured(1)) : nullptr;
    if (!table) {
        ADD_FAILURE() << at.toStdString() << ": not an expectation of a project table: " << b.head.text.toStdString();
        return;
    }
    if (b.lines.empty()) return;
    const QStringList names = cells(b.lines.front().text);
    const std::vector<const fld::Field*> fields = fieldsOf(*table, names, at);
    QString sql = QStringLiteral("SELECT ");
    for (size_t k = 0; k < fields.size(); ++k) {
        // Any unknown header field abandons the whole block after its reported failure, since the
        // query cannot be built.
        if (!fields[k]) return;
        sql += (k ? QStringLiteral(", ") : QString()) + fields[k]->text();
    }
    sql += QStringLiteral(" FROM ") + table->text();
    QVariantList params;
    if (!m.captured(2).isEmpty()) {
        const fld::Field* key = fieldsOf(*table, {m.captured(2)}, at).front();
        if (!key) return;
        sql += QStringLiteral(" WHERE ") + key->text() + QStringLiteral(" = ?");
        // The key value is bound as a trimmed string parameter, not pasted into the SQL.
        params << m.captured(3).trimmed();
    }
    QStringList order;
    for (const QString& n : m.captured(4).split(u',', Qt::SkipEmptyParts)) {
        const fld::Field* f = fieldsOf(*table, {n.trimmed()}, at).front();
        if (!f) return;
        order << f->text();
    }
    // rowid is always the last sort key, so rows that tie on the "by" fields come back in a fixed
    // order.
    order << QStringLiteral("rowid");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    db::Recordset rs = db.OpenQuery(sql, params);
    size_t i = 1;
    for (; !rs.Eof(); rs.MoveNext(), ++i) {
        QStringList actual;
        for (const fld::Field* f : fields) actual << rs.Value(f->view()).toString();
        // Extra stored rows are each reported but the loop goes on, so all of them are listed.
        if (i >= b.lines.size()) {
            ADD_FAILURE() << at.toStdString() << ": a row more than expected: " << actual.join(" | ").toStdString();
            continue;
        }
        const Line& l = b.lines[i];
        const QStringList expected = cells(l.text);
        // A wrong cell count counts as a mismatch without comparing any values.
        bool same = expected.size() == qsizetype(fields.size());
        for (size_t k = 0; same && k < fields.size(); ++k)
            same = matches(rs.Value(fields[k]->view()), expected[qsizetype(k)]);
        if (!same)
            ADD_FAILURE() << c.path.toStdString() << ":" << l.number << ": expected " << l.text.toStdString()
                          << "\n  stored   " << actual.join(" | ").toStdString();
    }
    rs.Close();
    // Expected lines left after the stored rows run out are reported one by one.
    for (; i < b.lines.size(); ++i)
        ADD_FAILURE() << c.path.toStdString() << ":" << b.lines[i].number << ": row not stored: "
                      << b.lines[i].text.toStdString();
}

} // namespace

// Lists the case files in name order; each case is named after its file with the five-character
// ".case" suffix removed.
std::vector<DataCase> dataCases(const char* kind) {
    const QDir dir(QStringLiteral(ORVANE_SOURCE_DIR "/tests/data/") + QString::fromLatin1(kind));
    std::vector<DataCase> out;
    for (const QString& f : dir.entryList({QStringLiteral("*.case")}, QDir::Files, QDir::Name))
        out.push_back({f.chopped(5), dir.filePath(f)});
    return out;
}

// Maps every character that is not an ASCII letter or digit to '_', so "two-rows" becomes
// "two_rows".
std::string dataCaseName(const ::testing::TestParamInfo<DataCase>& info) {
    std::string name;
    for (QChar ch : info.param.name)
        name += ch.isLetterOrNumber() && ch.unicode() < 128 ? char(ch.unicode()) : '_';
    return name;
}

void runDataCase(db::Database& db, const DataCase& c, const CaseCommand& run) {
    const std::vector<Block> blocks = readBlocks(c);
    for (const Block& b : blocks) {
        // The table name is whatever follows the six-character "table " prefix, trimmed.
        if (!b.head.text.startsWith(QLatin1String("table "))) continue;
        const fld::Table* table = fld::findTable(b.head.text.mid(6).trimmed());
        if (!table) {
            ADD_FAILURE() << c.path.toStdString() << ":" << b.head.number << ": no project table "
                          << b.head.text.toStdString();
            continue;
        }
        fillTable(db, c, b, *table);
    }
    for (const Block& b : blocks) {
        if (b.head.text != QLatin1String("run")) continue;
        for (const Line& l : b.lines) {
            SCOPED_TRACE(c.path.toStdString() + ":" + std::to_string(l.number) + ": " + l.text.toStdString());
            // The first word is the verb and the rest are its arguments; blank lines never reach
            // here because readBlocks drops them.
            QStringList words = l.text.split(u' ', Qt::SkipEmptyParts);
            const QString verb = words.takeFirst();
            run(verb, words);
        }
    }
    for (const Block& b : blocks) {
        const QString& h = b.head.text;
        // Heads other than expect, run and "table ..." are reported as unknown in this last pass.
        if (h.startsWith(QLatin1String("expect"))) checkTable(db, c, b);
        else if (h != QLatin1String("run") && !h.startsWith(QLatin1String("table ")))
            ADD_FAILURE() << c.path.toStdString() << ":" << b.head.number << ": unknown block [" << h.toStdString()
                          << "]";
    }
}

} // namespace testsupport
