// The chainage list keeps its entries in the project's text order; finding an
// entry looks among those that order alike with it.
#include "xsection/edit/ChainageList.h"

#include <gtest/gtest.h>

#include <random>

namespace edittest {
namespace {

// Over generated lists (texts that differ only in case, repeated texts, "X"
// and "*" suffixes), built by setItems and by add, an entry is found at the
// first place that holds exactly its text, and a text not there is -1.
TEST(ChainageList, FindsTheFirstEntryOfExactlyTheText) {
    std::mt19937 random(4242);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto text = [&] {
        QString t = QStringLiteral("%1-%2").arg(pick(3), 2, 10, QLatin1Char('0')).arg(pick(12) * 10, 3, 10, QLatin1Char('0'));
        const char* suffix[] = {"", "", "X", "x", "*", "XX"};
        return t + QLatin1String(suffix[pick(6)]);
    };
    for (int round = 0; round < 50; ++round) {
        edit::ChainageList list;
        QStringList texts;
        for (int i = pick(40); i > 0; --i) texts << text();
        if (round % 2 == 0) {
            list.setItems(texts);
        } else {
            for (const QString& t : texts) list.add(t);
        }
        for (int i = 0; i < 60; ++i) {
            const QString t = text();
            ASSERT_EQ(list.indexOf(t), list.items().indexOf(t)) << t.toStdString();
        }
    }
}

} // namespace
} // namespace edittest
