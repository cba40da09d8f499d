#pragma once
// One run of the section check (ChkMe): its working data and stages. Internal
// to the design library; SectionDesign::ChkMe creates one per call.
//
// The stages are split over files by job:
//   CheckRun.cpp         validation, the side loop, the message step, error handling
//   FormationProfile.cpp break points of one side from the template
//   ProfileFit.cpp       break rows, cut or fill at the slope start, drain in cutting
//   BreakRows.cpp        formation levels along a segment, ground of a put-in row
//   SlopeRows.cpp        row insertion, meet points, side slopes
//   FillToe.cpp          the walk beyond the toe of a fill: berm and catch drain
#include "xsection/design/SectionDesign.h"

#include <QChar>
#include <QString>

namespace design::detail {

// A stop of the check: straight on to the message step. `refused`: the check
// stopped at its message (the section is not designed); otherwise the side had
// nothing more to design.
struct StopCheck {
    bool refused = true;
};

class CheckRun {
public:
    explicit CheckRun(SectionDesign& d);
    CheckResult run();

    // A side may add at most this many rows beyond its readings (2 m each)
    // before the check gives up on it.
    static constexpr int MaxExtensionRows = 250;

private:
    // --- validation and the side loop ----------------------------------------------------
    void clearOwnedRemarks();
    void validateTemplate();
    void scanReadings();
    void buildSide();
    void nextSide();
    bool messageStep();
    // Sets the run's message (replacing the one before) / and stops the check.
    void message(const QString& text) { env_.chkMsg = text; }
    [[noreturn]] void stop(const QString& text);

    // --- formation profile --------------------------------------------------------------------
    void buildProfile();

    // --- fitting the profile into the readings ----------------------------------------------
    void fitProfile();
    void drainInCut();
    // The drain beyond point 11, DrnDepth deep: 12 the foot of its inner
    // slope, 13 the far end of its bed, 14 the top of its outer slope.
    void drainPoints();
    QString drainHead() const;
    // Puts a reading row in after all left rows (before the first right row);
    // false when the outermost left row already lies at or beyond `offset`.
    bool addLeftRowBeyond(float offset);

    // --- grid routines shared by the stages ----------------------------------------------------
    void breakRows(int a, int b);
    void intpGrl();
    void insRow(int r);
    void meetRow();
    void slopeRun();
    void fillToe();
    enum class Walk { Next, SideDone };
    Walk bermStep();

    // --- helpers ------------------------------------------------------------------------------
    void readPrv(int row);
    void writeHeight(int row, float ground, float level);
    void deleteRow(int row);
    // Appends a row 2 m beyond row `above` with its ground level.
    void appendExtension(int above);
    // Marks a row as added beyond the side's readings; too many stop the check.
    void markExtension(int row);
    [[noreturn]] void extensionOverrun();
    // The rows added beyond the side's readings become computed rows.
    void settleExtensions();
    // The rounding steps of the level and offset boxes, read when the run starts
    // (nothing changes the boxes while it runs).
    float levelStep() const { return levelStep_; }
    float offsetStep() const { return offsetStep_; }
    QString rondText(float value, float step) const;
    QString sideName() const { return CurSd == 0 ? QStringLiteral("Left") : QStringLiteral("Right"); }

    float& flag(int n) { return BrkPt[n][0]; }
    float& off(int n) { return BrkPt[n][1]; }
    float& grl(int n) { return BrkPt[n][2]; }
    float& lvl(int n) { return BrkPt[n][3]; }

    SectionDesign& d_;
    ui::GridModel& g_;
    TemplatePanel& t_;
    DesignEnv& env_;

    // --- working data of the run ---------------------------------------------------------------
    float BrkPt[16][4] = {};
    int CurSd = 0;         // 0 left, 1 right
    int SdRow = 2;         // grid row at which the side's work stands
    int cur_ = 1;          // the grid's current row as the routines move it
    bool ExLFnd = false, ExRFnd = false;
    float LLastOft = 0;
    int LLastRw = 1;       // the centre row when the section has no left reading
    float RLastOft = 0;
    QChar CF[3];
    bool MeetFnd = false;
    double SlpRat = 0;
    QChar PrvSd, NxtSd;
    float PrvOft = 0, PrvGrl = 0, PrvFrl = 0;
    float NxtOft = 0, NxtGrl = 0, NxtFrl = 0;
    float MeetX = 0, MeetY = 0;
    float DrnDepth = 0;
    int extRows_ = 0;      // rows added beyond the side's readings
    bool inSlope_ = false; // the side slope is being run (for the overrun message)
    float levelStep_ = 0, offsetStep_ = 0;
};

} // namespace design::detail
