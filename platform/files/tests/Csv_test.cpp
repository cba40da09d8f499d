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
    EXPECT_EQ(files::csvLine({"00-000", "Left, side", "1.5"}), QStringLiteral("00-000,\"Left, side\",1.5"));
}
