/*
 * Reads an answer typed into an input box. A blank answer gives nothing and no message. Any other
 * answer is checked by its leading number against the range, and the message that check returns
 * quotes the box's caption.
 */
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

} // namespace alter
