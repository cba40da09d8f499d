/*
 * Supplies the small rules of the L-section window: a fixed table describing each side-line
 * option, reading a box as a number with 0 or a fallback when vb::Val raises an error, the layer
 * name and vertical scale derived from the range and horizontal scale, the colour text of a spin
 * value, and when the name of work counts as missing.
 */
#include "lsection/LSectOptions.h"

#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"

namespace lsection {

const SideInfo& sideInfo(Side side) {
    // Entries sit in Side's value order, PropGut 0 to Berm 4, because the lookup indexes the array
    // by that value.
    static const std::array<SideInfo, kSideCount> table = {{
        {Side::PropGut, "chkPropGut", "Prop. Drain. Line", col::LPrG, col::RPrG, 10, 11, "PL", "PR",
         "Left Drain Bot. LEVEL", "Right Drain Bot. LEVEL"},
        {Side::Gut, "chkGut", "Drain.Ground Line", col::LGut, col::RGut, 4, 5, "GL", "GR", "Left Drain GRL",
         "Right Drain GRL"},
        {Side::Carg, "chkCarg", "CarriageEnd Line", col::LCrg, col::RCrg, 8, 9, "CL", "CR", "Left Carriage LEVEL",
         "Right Carriage LEVEL"},
        {Side::Toe, "chkNull", "Toe-point Line", col::LToe, col::RToe, 6, 7, "TL", "TR", "Left Toe LEVEL",
         "Right Toe LEVEL"},
        {Side::Berm, "chkBerm", "Crust Line", col::LCrust, col::RCrust, 12, 13, "BL", "BR", "Left Crust LEVEL",
         "Right Crust LEVEL"},
    }};
    return table[size_t(side)];
}

double numberOf(const QString& text) {
    try {
        return vb::Val(text);
    } catch (const vb::Error&) {
        return 0;
    }
}

QString layerNameFor(const QString& from, const QString& to) {
    return QStringLiteral("G-") + vb::Trim(from) + u'-' + vb::Trim(to);
}

QString verticalScaleFor(const QString& horizontal) {
    return vb::CStr(numberOf(horizontal) / 10);
}

QString spinColourText(int value) {
    if (value >= 256) return QStringLiteral("ByLayer");
    if (value <= 0) return QStringLiteral("ByBlock");
    return QString::number(value);
}

int colourOf(const QString& box, int fallback) {
    double v = 0;
    try {
        v = vb::Val(box);
    } catch (const vb::Error&) {
        return fallback;
    }
    // Outside 0 to 256 exclusive the fallback wins, so "0", "256" and "300" all give it.
    return v > 0 && v < 256 ? vb::CLng(v) : fallback;
}

bool needsNameOfWork(const QString& nameOfWork) {
    return nameOfWork.isEmpty() || nameOfWork.startsWith(QLatin1String("Type"));
}

} // namespace lsection
