#include "core/ChainageText.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"

#include <QRegularExpression>

namespace core {

std::optional<QString> normalChainage(const QString& typed, int kmDigits) {
    static const QRegularExpression form(QStringLiteral("^(\\d+)-(\\d+(?:\\.\\d*)?|\\.\\d+)([xX]*)$"));
    const QString text = typed.trimmed();
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const double metres = G2().StoF(text);
    QString out = G2().FtoS(metres, kmDigits < 1 ? 1 : kmDigits);
    out += QString(m.capturedLength(3), QChar(u'X'));
    return out;
}

QString badChainageMessage(const QString& typed) {
    return QStringLiteral("\"") + typed.trimmed() +
           QStringLiteral("\" is not a Chainage, give it as Km-Metres (like 02-540)...");
}

} // namespace core
