/*
 * Converts file-dialog filters from "|"-separated pairs of description and patterns into Qt's
 * "Desc (patterns);;..." form, with pattern lists separated by ";", "," or blanks turned into
 * space-separated ones.
 */
#include "platform/ui/FileFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace ui {

namespace {

// "*.a;*.b" or "*.a, *.b" -> "*.a *.b"
QString qtPatterns(const QString& legacy) {
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return legacy.split(separators, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace

QString qtFileFilter(const QString& legacy) {
    if (!legacy.contains(QLatin1Char('|'))) return legacy;
    const QStringList parts = legacy.split(QLatin1Char('|'));
    QStringList filters;
    // Parts go in pairs, and a trailing description without patterns gets "*", so "Text|" becomes
    // "Text (*)".
    for (int i = 0; i < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? qtPatterns(parts[i + 1]) : QString();
        if (patterns.isEmpty()) patterns = QStringLiteral("*");
        // Drop the description's own "(...)" when it lists the same patterns.
        if (desc.endsWith(QLatin1Char(')'))) {
            const qsizetype open = desc.lastIndexOf(QLatin1Char('('));
            // The mid() call skips the "(" and the final ")": for "Text (*.txt)", open is 5 and it
            // takes "*.txt", which matches, leaving "Text".
            if (open >= 0 && qtPatterns(desc.mid(open + 1, desc.size() - open - 2)) == patterns)
                desc = desc.left(open).trimmed();
        }
        if (desc.isEmpty()) desc = patterns;
        filters << desc + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace ui
