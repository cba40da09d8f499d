#include "xsection/edit/ChainageList.h"

#include "platform/db/TextCompare.h"

#include <algorithm>

namespace edit {

void ChainageList::setCurrent(int i) {
    if (i < -1 || i >= count()) i = -1;
    current_ = i;
    // Making an item current selects it alone, as a click does.
    selected_.clear();
    if (i >= 0) selected_.insert(i);
    notify();
}

QList<int> ChainageList::selectedPositions() const {
    QList<int> out;
    for (int i : selected_) out << i;
    return out;
}

QStringList ChainageList::selectedTexts() const {
    QStringList out;
    for (int i : selected_) out << items_[i];
    return out;
}

void ChainageList::setSelection(const QList<int>& positions) {
    selected_.clear();
    for (int i : positions)
        if (i >= 0 && i < count()) selected_.insert(i);
    notify();
}

int ChainageList::add(const QString& text) {
    const auto it = std::upper_bound(items_.begin(), items_.end(), text,
                                     [](const QString& a, const QString& b) { return db::textLess(a, b); });
    const int at = int(it - items_.begin());
    items_.insert(at, text);
    if (current_ >= at) ++current_;
    std::set<int> moved;
    for (int i : selected_) moved.insert(i >= at ? i + 1 : i);
    selected_ = moved;
    notify();
    return at;
}

void ChainageList::removeAt(int i) {
    if (i < 0 || i >= count()) return;
    items_.removeAt(i);
    std::set<int> moved;
    for (int s : selected_)
        if (s != i) moved.insert(s > i ? s - 1 : s);
    selected_ = moved;
    // The item after the removed one takes its place as the current item.
    if (current_ == i) {
        current_ = -1;
    } else if (current_ > i) {
        --current_;
    }
    notify();
}

int ChainageList::indexOf(const QString& text) const {
    // The entries stay in the order of textLess: the text is looked for among
    // those that order alike with it, the first of them that is the same text.
    const auto less = [](const QString& a, const QString& b) { return db::textLess(a, b); };
    for (auto it = std::lower_bound(items_.begin(), items_.end(), text, less);
         it != items_.end() && !db::textLess(text, *it); ++it)
        if (*it == text) return int(it - items_.begin());
    return -1;
}

void ChainageList::setItems(QStringList texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return db::textLess(a, b); });
    items_ = std::move(texts);
    current_ = -1;
    selected_.clear();
    notify();
}

} // namespace edit
