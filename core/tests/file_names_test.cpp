/*
 * Checks that core::chainageFilePart reduces its input to what a chainage holds, so nothing of a
 * path, quote or shell text survives. A lower-case x becomes X, and non-ASCII digits are dropped.
 */
#include "core/FileNames.h"

#include <gtest/gtest.h>

TEST(ChainageFilePart, KeepsOnlyWhatAChainageHolds) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"01-250", "01-250"},
        {"01-250.5X", "01-250.5X"},
        {"00-020x", "00-020X"},
        {"../../etc/passwd", ""},      // nothing of the path survives
        {"..\\00-000", "00-000"},
        {"00-000\"; rm", "00-000"},
        {"", ""},
        {"\xD9\xA3-000", "-000"},      // non-ASCII digits are not kept
    };
    for (const auto& c : cases) EXPECT_EQ(core::chainageFilePart(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
