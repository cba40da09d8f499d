/*
 * Checks chainage texts typed by the user and rewrites them into the stored form. normalChainage
 * tests the shape with a pattern, limits the digit counts and the range, then rewrites the text
 * through G2's FtoS. checkChainage and checkRange build on it and add the refusal text, with
 * checkRange taking the kilometre width from projectKmDigits before it checks either end.
 */
#include "core/ChainageText.h"

#include "core/ValueRange.h"
#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

#include <QRegularExpression>

namespace core {

std::optional<QString> normalChainage(const QString& typed, int kmDigits) {
    // Digits 0-9 only: another script's digits are no chainage.
    static const QRegularExpression form(QStringLiteral("^([0-9]+)-([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)([xX]*)$"));
    const QString text = typed.trimmed();
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // Allows at most seven kilometre digits and twelve metre characters, the decimal point
    // included.
    if (m.capturedLength(1) > 7 || m.capturedLength(2) > 12) return std::nullopt;
    const double metres = G2().StoF(text);
    if (!inRange(metres, kChainage)) return std::nullopt;
    // A width below 1 is written with one kilometre digit. The typed number of "X"s is kept, each
    // written upper-case.
    QString out = G2().FtoS(metres, kmDigits < 1 ? 1 : kmDigits);
    out += QString(m.capturedLength(3), QChar(u'X'));
    return out;
}

int projectKmDigits(const QStringList& chainages, int setting) {
    int count[5] = {};   // texts with 2, 3 or 4 kilometre digits
    for (const QString& c : chainages) {
        const qsizetype dash = c.indexOf(u'-');
        if (dash >= 2 && dash <= 4) ++count[dash];
    }
    // best starts at slot 0, which is never counted, so it moves only to a width that some
    // chainage has. The strict > keeps the smaller width on a tie: counts of 5 and 5 for widths 2
    // and 3 give 2, unless the setting is 3.
    int best = 0;
    for (int d = 2; d <= 4; ++d)
        if (count[d] > count[best]) best = d;
    if (best == 0) return setting;
    if (setting >= 2 && setting <= 4 && count[setting] == count[best]) return setting;
    return best;
}

QString withKmDigits(const QString& chainage, int kmDigits) {
    return normalChainage(chainage, kmDigits).value_or(chainage);
}

CheckedChainage checkChainage(const QString& typed, int kmDigits, const QString& where) {
    CheckedChainage out;
    out.chainage = normalChainage(typed, kmDigits);
    if (out.chainage) return out;
    // A text loosely shaped like a chainage that normalChainage refused gets the out-of-range
    // message. Any other text is told that it is not a chainage.
    static const QRegularExpression form(QStringLiteral("^[0-9]+-[0-9.]+[xX]*$"));
    if (form.match(typed.trimmed()).hasMatch())
        out.message = outOfRangeMessage(where, typed, kChainage);
    else
        out.message = where + QStringLiteral(": ") + badChainageMessage(typed);
    return out;
}

CheckedRange checkRange(const ChainageRange& typed, const QStringList& listed, int setting, const QString& fromBox,
                        const QString& toBox, EmptyTo emptyTo) {
    CheckedRange out;
    if (listed.isEmpty()) {
        out.range = typed;
        return out;
    }
    const int kmDigits = projectKmDigits(listed, setting);
    const CheckedChainage from = checkChainage(typed.from, kmDigits, fromBox);
    if (!from.chainage) {
        out.message = from.message;
        return out;
    }
    if (emptyTo == EmptyTo::FromAlone && typed.to.trimmed().isEmpty()) {
        out.range = ChainageRange{*from.chainage, QString()};
        return out;
    }
    const CheckedChainage to = checkChainage(typed.to, kmDigits, toBox);
    if (!to.chainage) {
        out.message = to.message;
        return out;
    }
    out.range = ChainageRange{*from.chainage, *to.chainage};
    return out;
}

QString badChainageMessage(const QString& typed) {
    return QStringLiteral("\"") + typed.trimmed() +
           QStringLiteral("\" is not a Chainage, give it as Km-Metres (like 02-540)...");
}

} // namespace core
