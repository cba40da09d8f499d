#include "alterations/EnteredNumber.h"

#include "platform/vb/Vb.h"

namespace alter {

std::optional<double> typedValue(const QString& answer, const core::ValueRange& range, const QString& box,
                                 core::NoNumber none, QString& message) {
    message.clear();
    if (answer.trimmed().isEmpty()) return std::nullopt;
    const core::CheckedNumber n = core::checkLeadingNumber(answer, range, QStringLiteral("\"") + box + u'"', none);
    message = n.message;
    return n.value;
}

std::optional<double> enteredNumber(const QString& text) {
    QString t;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') t += c;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    if (i < t.size() && t[i] == u'.') ++i;
    if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return std::nullopt;
    return vb::Val(text);
}

} // namespace alter
