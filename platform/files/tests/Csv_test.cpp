/*
 * Checks the CSV text helpers in both directions. csvField quotes a field only when it holds a
 * comma, a quote, a line break or a blank at either end, and doubles any quote inside it.
 * splitCsvLine gives each field's text and whether it was quoted, or no value for a line it cannot
 * split. The last check writes fields with csvLine and splits them back, tying the two together.
 */
#include "platform/files/Csv.h"

#include <gtest/gtest.h>

TEST(Csv, FieldsAreQuotedOnlyWhereTheyNeedIt) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"00-020", "00-020"},
        {"12.5", "12.5"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
    };
    for (const auto& c : cases) EXPECT_EQ(files::csvField(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // Only the field with a comma is quoted; the numbers and the code with a hyphen stay bare.
    EXPECT_EQ(files::csvLine({"00-000", "Left, side", "1.5"}), QStringLiteral("00-000,\"Left, side\",1.5"));
}

TEST(Csv, LinesAreSplitAsSpreadsheetsQuoteThem) {
    const struct {
        const char* line;
        int maxFields;
        std::vector<const char*> fields; // a leading '"' marks a quoted field
        bool ok;
    } cases[] = {
        {"1,100.5,250.25,101.3,CL", 0, {"1", "100.5", "250.25", "101.3", "CL"}, true},
        {"", 0, {""}, true},
        {"a,,b,", 0, {"a", "", "b", ""}, true},
        // quotes inside an unquoted field, and blanks, are the field's own
        {" 5'3\" x ,y", 0, {" 5'3\" x ", "y"}, true},
        {"1,\"TREE, BIG\",\"say \"\"hi\"\"\",\"\"", 0, {"1", "\"TREE, BIG", "\"say \"hi\"", "\""}, true},
        {"1;1000,5;2000,25;100,125;\"TREE\"", 0, {"1;1000", "5;2000", "25;100", "125;\"TREE\""}, true},
        // the comma that would start one field more ends the line
        {"7,100,200,5,TR,extra,\"unclosed", 5, {"7", "100", "200", "5", "TR"}, true},
        {"7,\"a,b\",c", 2, {"7", "\"a,b"}, true},
        {"1,\"TREE", 0, {}, false},
        {"1,\"TREE\"X,2", 0, {}, false},
        {"\"a\"\"", 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A maxFields of 0 puts no bound on the fields. With 5, the line starting 7,100,200,5,TR
        // gives five fields, and the text after them, unclosed quote included, is never split.
        const auto fields = files::splitCsvLine(QString::fromUtf8(c.line), c.maxFields);
        ASSERT_EQ(fields.has_value(), c.ok);
        if (!fields) continue;
        ASSERT_EQ(fields->size(), c.fields.size());
        for (size_t i = 0; i < fields->size(); ++i) {
            const QString want = QString::fromUtf8(c.fields[i]);
            // A leading quote in the expected text only marks the field as quoted and is cut off:
            // the expected "TREE, BIG with its marking quote wants quoted set and the text TREE,
            // BIG.
            const bool quoted = want.startsWith(u'"');
            EXPECT_EQ((*fields)[i].quoted, quoted) << i;
            EXPECT_EQ((*fields)[i].text, quoted ? want.mid(1) : want) << i;
        }
    }
    // What csvLine writes splits back into its fields.
    const QStringList written = {"00-000", "Left, side", "say \"hi\"", " lead", ""};
    // The empty last field leaves a trailing comma, which splits back into an empty field as in
    // the a,,b, case; the field with a leading blank must come back with its blank.
    const auto back = files::splitCsvLine(files::csvLine(written));
    ASSERT_TRUE(back);
    QStringList texts;
    for (const files::CsvField& f : *back) texts << f.text;
    EXPECT_EQ(texts, written);
}
