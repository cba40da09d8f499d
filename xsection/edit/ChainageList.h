#pragma once
// The chainage list lstChn as data: the chainage texts in the program's text
// order (the order of the section table's index), the current item and the
// selected items. The list widget of the editor shows it and writes the user's
// selection back; the commands change it only after their database work has
// been committed.
#include <QString>
#include <QStringList>
#include <functional>
#include <set>

namespace edit {

class ChainageList {
public:
    int count() const { return int(items_.size()); }
    const QStringList& items() const { return items_; }
    QString item(int i) const { return i >= 0 && i < count() ? items_[i] : QString(); }
    // ListIndex: the current item, -1 when none.
    int current() const { return current_; }
    QString currentText() const { return item(current_); }
    void setCurrent(int i);
    bool isSelected(int i) const { return selected_.count(i) > 0; }
    // Selected positions in list order.
    QList<int> selectedPositions() const;
    QStringList selectedTexts() const;
    // Selects exactly these positions (the current item stays).
    void setSelection(const QList<int>& positions);

    // Adds a text at its place in the text order; returns its position.
    int add(const QString& text);
    void removeAt(int i);
    // Position of an exact (case-sensitive) text, -1 when absent.
    int indexOf(const QString& text) const;
    void setItems(QStringList texts);   // sorted here; no current item
    void clear() { setItems({}); }

    // Called after every change (items, current item or selection).
    std::function<void()> changed;

private:
    void notify() {
        if (changed) changed();
    }
    QStringList items_;
    int current_ = -1;
    std::set<int> selected_;
};

} // namespace edit
