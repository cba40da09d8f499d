// Qt texts in failure messages read as texts, whichever source of a test
// program printed one first.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

TEST(QtTexts, PrintAsTextsInFailureMessages) {
    EXPECT_EQ(testing::PrintToString(QStringLiteral("Road 1")), "\"Road 1\"");
    EXPECT_EQ(testing::PrintToString(QStringList{QStringLiteral("00-000"), QStringLiteral("00-020")}),
              "[00-000 | 00-020]");
}
