/*
 * Carries out the list keys that have no button of their own. The F3 find turns a bare number into
 * a chainage text, then searches the list texts for an exact match. The F12 size step and the
 * opening font are plain values that the editor applies.
 */
#include "xsection/edit/ChainageListKeys.h"

#include "core/clsOrvaneG2.h"
#include "platform/ui/DialogService.h"
#include "platform/vb/Vb.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace edit {

QString findText(const QString& entry, int kmDigits) {
    // The pattern takes digits with an optional decimal part, with spaces allowed around them:
    // "2540" and "2540.5" match, while "02-540" does not and is searched for exactly as typed.
    static const QRegularExpression metres(QStringLiteral("^\\s*\\d+(\\.\\d*)?\\s*$"));
    if (metres.match(entry).hasMatch()) return G2().FtoS(vb::Val(entry), kmDigits);
    return entry;
}

int findChainage(const QStringList& items, int kmDigits) {
    const QString entry = ui::InputBox(QStringLiteral("Enter Chainage to FIND..."), QStringLiteral("Find"),
                                       QStringLiteral("00-000"));
    // An empty entry, as a cancelled box gives, skips both the conversion and the search and ends
    // at the not-found message with an empty text in front.
    const QString sought = entry.isEmpty() ? entry : findText(entry, kmDigits);
    if (!sought.isEmpty()) {
        for (int i = 0; i < items.size(); ++i)
            if (items[i] == sought) return i;
    }
    ui::MsgBox(sought + QStringLiteral(" Chainage not found.."));
    return -1;
}

float nextListFontSize(float points) {
    if (points == 8.25f) return 9.75f;
    if (points == 9.75f) return 12.0f;
    if (points == 12.0f) return 8.25f;
    return points;
}

QFont chainageListFont() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (QFontDatabase::hasFamily(QStringLiteral("Verdana"))) f.setFamily(QStringLiteral("Verdana"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    return f;
}

} // namespace edit
