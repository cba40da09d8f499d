/*
 * Helpers shared by chainage renames: withRepeatMarks carries over trailing "X" marks, and
 * firstCollision replays renames over counts of case-folded keys.
 */
#include "alterations/ChainageRenames.h"

#include "platform/vb/Vb.h"

#include <QHash>

namespace alter {
namespace {

// The key the chainage index compares: letters without case.
QString indexKey(const QString& chn) { return chn.toCaseFolded(); }

} // namespace

QString withRepeatMarks(const QString& newText, const QString& oldText) {
    const QString t = vb::Trim(oldText);
    qsizetype n = 0;
    while (n < t.size() && (t[t.size() - 1 - n] == u'X' || t[t.size() - 1 - n] == u'x')) ++n;
    return newText + QString(n, u'X');
}

std::optional<Rename> firstCollision(const QStringList& chainages, const std::vector<Rename>& ordered) {
    QHash<QString, int> held;   // key -> rows holding it
    for (const QString& c : chainages) ++held[indexKey(c)];
    for (const Rename& r : ordered) {
        const QString from = indexKey(r.from), to = indexKey(r.to);
        // A change of case only keeps its own key and is never a collision.
        if (from == to) continue;
        if (held.value(to) > 0) return r;
        // A key is removed once its count reaches 0, so a later rename may move onto the text this
        // one left.
        if (--held[from] <= 0) held.remove(from);
        ++held[to];
    }
    return std::nullopt;
}

QString collisionMessage(const Rename& r) {
    return QStringLiteral("Chainage %1 would become %2, which is there already; nothing is changed.").arg(r.from, r.to);
}

} // namespace alter
