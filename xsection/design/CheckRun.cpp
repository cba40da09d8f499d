// The section check as a whole: removal of the earlier computed rows,
// validation of the template against the readings, the two sides in turn, and
// the message step that reports the run's one message and computes the areas.
#include "xsection/design/CheckRun.h"

#include "core/clsOrvaneG2.h"
#include "platform/vb/Vb.h"
#include "platform/vb/VbError.h"
#include "xsection/design/CheckLog.h"
#include "xsection/design/ReadingGrid.h"

#include <exception>

namespace design {

CheckResult SectionDesign::ChkMe() {
    detail::CheckRun run(*this);
    return run.run();
}

namespace detail {

namespace {
// Marks a row added beyond a side's readings while the check runs (hidden column).
const QString ExtensionMark = QStringLiteral("ext");

// Remark codes the check writes: break points 3 to 14 (10 the slope start,
// 11 also a fill meet row, 14 the outer top of a gutter), 16 a cut meet row,
// 20 the end of a berm.
bool ownedRemark(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("16") || t == QLatin1String("20")) return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 3 && n <= 14 && t == QString::number(n);
}
} // namespace

CheckRun::CheckRun(SectionDesign& d) : d_(d), g_(d.grid), t_(d.tpl), env_(d.env) {}

void CheckRun::stop(const QString& text) {
    message(text);
    throw StopCheck{};
}

QString CheckRun::rondText(float value, float step) const { return vb::CStr(G2().Rond(value, step)); }

CheckResult CheckRun::run() {
    try {
        d_.Clr();
        dropEmptyTrailingRows(g_);
        clearOwnedRemarks();
        d_.labels.setAll(QStringLiteral("--"));
        if (g_.rows() < 3) {
            g_.setVisible(true);
            return CheckResult::NoReadings;
        }
        bool refused = false;
        try {
            levelStep_ = sng(vb::Val(t_.cboRound));
            offsetStep_ = sng(vb::Val(t_.cboDgOft));
            validateTemplate();
            g_.setVisible(false);
            scanReadings();
            CurSd = 0;
            SdRow = 2;
            buildSide();
            nextSide();
            buildSide();
        } catch (const StopCheck& stopped) {
            // straight on to the message step
            refused = stopped.refused;
        }
        settleExtensions();
        if (!messageStep()) return CheckResult::Failed;
        return refused ? CheckResult::Refused : CheckResult::Designed;
    } catch (const vb::Error& e) {
        g_.setVisible(true);
        settleExtensions();
        reportFailure(env_, QStringLiteral("OrvaneMain-ChkMe-"), e.description());
        return CheckResult::Failed;
    } catch (const std::exception& e) {
        g_.setVisible(true);
        settleExtensions();
        reportFailure(env_, QStringLiteral("OrvaneMain-ChkMe-"), QString::fromLocal8Bit(e.what()));
        return CheckResult::Failed;
    }
}

// Codes left by an earlier check on the readings would be read again by the
// gutter scans of the area calculation; the design writes them anew.
void CheckRun::clearOwnedRemarks() {
    for (int r = 1; r < g_.rows(); ++r)
        if (ownedRemark(g_.text(r, gc::Rem))) g_.setText(r, gc::Rem, QString());
}

void CheckRun::validateTemplate() {
    const QString& chn = env_.sectionChainage;
    const double centreGrl = num(g_, 1, gc::Grl);
    const double centreFrl = num(g_, 1, gc::Frl);
    if (centreGrl == 0) stop(chn + QStringLiteral(" Enter GRL 1st."));
    if (centreFrl == 0) stop(chn + QStringLiteral(" Enter FRL 1st."));
    if (centreGrl != centreFrl && t_.chkExCamWt) {
        message(chn + QStringLiteral(" Here GRL & FRL is different so Existing carriage is going OFF"));
        t_.setChkExCamWt(false);
    }

    const QString& ex0 = t_.txtExCamWt[0];
    const QString& ex1 = t_.txtExCamWt[1];
    const QString& box0 = t_.txtBoxLen[0];
    const QString& box1 = t_.txtBoxLen[1];
    if (t_.chkMirror) {
        if (t_.chkExCamWt && vb::Val(ex0) == 0) t_.setChkExCamWt(false);
        if (t_.chkExCamWt && t_.chkMid) {
            if (!t_.chkBCS && vb::Val(ex0) + vb::Val(box0) > vb::Val(t_.txtLW))
                stop(chn + QStringLiteral(" Formation width ") + t_.txtLW +
                     QStringLiteral("m. is less then Ex.carriage ") + ex0 + QStringLiteral("m. + Box Width ") +
                     box0 + QStringLiteral("m. ...Check it.."));
            if (t_.chkBCS && vb::Val(ex0) > vb::Val(t_.txtLW))
                stop(chn + QStringLiteral(" Formation width ") + t_.txtLW +
                     QStringLiteral("m. is less then Ex.carriage ") + ex0 + QStringLiteral("m.... Check it.."));
        }
        return;
    }
    if (!(t_.chkExCamWt && t_.chkMid)) return;
    if (!t_.chkBCS) {
        if (vb::Val(ex0) + vb::Val(box0) > vb::Val(t_.txtLW))
            stop(QStringLiteral("Left Formation width ") + t_.txtLW + QStringLiteral("m. is less then Ex.carriage ") +
                 ex0 + QStringLiteral("m. + Box Width ") + box0 + QStringLiteral("m. ...Check it.."));
        if (vb::Val(ex1) + vb::Val(box1) > vb::Val(t_.txtRW))
            stop(QStringLiteral("Right Formation width ") + t_.txtRW + QStringLiteral("m. is less then Ex.carriage ") +
                 ex1 + QStringLiteral("m. + Box Width ") + box1 + QStringLiteral("m. ...Check it.."));
    } else {
        if (vb::Val(ex0) > vb::Val(t_.txtLW))
            stop(QStringLiteral("Left Formation width ") + t_.txtLW + QStringLiteral("m. is less then Ex.carriage ") +
                 ex0 + QStringLiteral("m.... Check it.."));
        if (vb::Val(ex1) > vb::Val(t_.txtRW))
            stop(QStringLiteral("Right Formation width ") + t_.txtRW + QStringLiteral("m. is less then Ex.carriage ") +
                 ex1 + QStringLiteral("m.... Check it.."));
    }
}

void CheckRun::scanReadings() {
    const int last = g_.rows() - 1;
    const double ex0 = vb::Val(t_.txtExCamWt[0]);
    const double ex1 = vb::Val(t_.txtExCamWt[1]);
    for (int r = 2; r <= last; ++r) {
        g_.setText(r, gc::Frl, QString());
        const double o = num(g_, r, gc::Offset);
        if (o == 0)
            stop(env_.sectionChainage + QStringLiteral(" Invalid Offset in Row ") + QString::number(r) +
                 QStringLiteral(" (") + g_.text(r, gc::Side) + QStringLiteral(")"));
        const QChar side = sideOf(g_, r);
        if (t_.chkExCamWt) {
            if (side == u'L' && o == ex0) ExLFnd = true;
            if (side == u'R' && o == ex1) ExRFnd = true;
        }
        if (side == u'L') {
            LLastOft = sng(o);
            LLastRw = r;
        }
        if (side == u'R') RLastOft = sng(o);
    }
    if (!t_.chkExCamWt) return;
    const QString& chn = env_.sectionChainage;
    if (!ExLFnd)
        message(chn + QStringLiteral(", Left Existing Carraige way Reading ") + t_.txtExCamWt[0] +
                QStringLiteral("m. is not found in Data Please Check it..."));
    if (!ExRFnd)
        message(chn + QStringLiteral(", Right Existing Carraige way Reading ") + t_.txtExCamWt[1] +
                QStringLiteral("m. is not found in Data Please Check it..."));
    if (!ExLFnd || !ExRFnd) throw StopCheck{};
}

void CheckRun::buildSide() {
    MeetFnd = false;
    extRows_ = 0;
    inSlope_ = false;
    for (auto& p : BrkPt)
        for (float& v : p) v = 0;
    off(3) = 0;
    grl(3) = sng(num(g_, 1, gc::Grl));
    lvl(3) = sng(num(g_, 1, gc::Frl));
    if (lvl(3) == 0) stop(env_.sectionChainage + QStringLiteral(" Enter F.R.L. First"));

    buildProfile();
    fitProfile();
    if (CF[CurSd] == u'F') {
        SlpRat = vb::Val(t_.cboFill[CurSd]);
        slopeRun();
        fillToe();
        return;
    }
    if (t_.gutter(CurSd)) drainInCut();
    if (!MeetFnd) {
        SlpRat = CF[CurSd] == u'C' ? -vb::Val(t_.cboCut[CurSd]) : vb::Val(t_.cboFill[CurSd]);
        slopeRun();
    }
}

void CheckRun::nextSide() {
    // The left side's added rows are its own: a cap on the right side takes
    // out only the rows the right side adds.
    settleExtensions();
    int r = SdRow;
    while (r < g_.rows() && sideOf(g_, r) != u'R') ++r;
    SdRow = r;
    CurSd = 1;
}

bool CheckRun::messageStep() {
    g_.setVisible(true);
    if (!env_.chkMsg.isEmpty()) reportCheckMessage(env_, env_.chkMsg);
    env_.chkMsg.clear();
    return d_.CalCal();
}

// --- helpers ------------------------------------------------------------------------------------

void CheckRun::readPrv(int row) {
    PrvSd = sideOf(g_, row);
    PrvOft = sng(num(g_, row, gc::Offset));
    PrvGrl = sng(num(g_, row, gc::Grl));
    PrvFrl = sng(num(g_, row, gc::Frl));
}

void CheckRun::writeHeight(int row, float ground, float level) {
    if (ground < level)
        g_.setText(row, gc::Filing, vb::CStr(finite(level - ground)));
    else
        g_.setText(row, gc::Cuting, vb::CStr(finite(ground - level)));
}

// The grid's Delete Row: the rows below close up; the current row stays at the
// same number while there is one.
void CheckRun::deleteRow(int row) {
    if (row <= 1) return;
    g_.removeRow(row);
    cur_ = row < g_.rows() ? row : g_.rows() - 1;
    env_.unSaved = true;
}

void CheckRun::appendExtension(int above) {
    const int r = g_.rows();
    g_.setRows(r + 1);
    g_.setText(r, gc::Insrt, QStringLiteral("C"));
    g_.setText(r, gc::Side, sideName());
    g_.setText(r, gc::Offset, vb::CStr(sng(vb::Round(num(g_, above, gc::Offset) + 2, 2))));
    g_.setText(r, gc::Grl, g_.text(above, gc::Grl));
    markExtension(r);
}

void CheckRun::markExtension(int row) {
    g_.setText(row, gc::Spare, ExtensionMark);
    if (++extRows_ > MaxExtensionRows) extensionOverrun();
}

// The side ran on for 500 m beyond its readings without meeting the ground or
// reaching its end (a slope ratio too large or too small to meet the ground in
// single precision, a width far beyond the readings): the rows it added are
// taken out again and the check stops with a message.
void CheckRun::extensionOverrun() {
    for (int r = g_.rows() - 1; r >= 2; --r)
        if (g_.text(r, gc::Spare) == ExtensionMark) g_.removeRow(r);
    const QString metres = QString::number(MaxExtensionRows * 2);
    if (inSlope_)
        stop(env_.sectionChainage + QStringLiteral(", ") + sideName() + QStringLiteral(" Side Slope ") +
             (SlpRat < 0 ? t_.cboCut[CurSd] : t_.cboFill[CurSd]) +
             QStringLiteral(" does not meet the Ground within ") + metres +
             QStringLiteral("m. beyond the Readings...Check it.."));
    stop(env_.sectionChainage + QStringLiteral(", ") + sideName() +
         QStringLiteral(" Side Formation runs more than ") + metres +
         QStringLiteral("m. beyond the Readings...Check it.."));
}

// The ground laid on beyond the readings is the check's, not the surveyor's: it
// becomes a computed row, stored as one and taken out by the next check, which
// lays it again from the same readings. (While the side is built the appended
// rows stay plain: the slope start's row is told from a meet row put in before
// it by its colour.)
void CheckRun::settleExtensions() {
    for (int r = 1; r < g_.rows(); ++r) {
        if (g_.text(r, gc::Spare) != ExtensionMark) continue;
        g_.setText(r, gc::Spare, QString());
        g_.setText(r, gc::Insrt, QStringLiteral("C"));
        for (int c = 1; c < g_.cols(); ++c) g_.setBackColour(r, c, ComputedBack);
    }
}

} // namespace detail
} // namespace design
