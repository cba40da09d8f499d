#pragma once
// The curve setting-out table: offsets of the transition from its tangent at
// a chosen interval (with the superelevation and road width at each point) and
// offsets of the circular arc from its long chord, and their comma-separated
// export with the curve's parameters and a chainage-wise list of
// superelevation and road width.
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>

namespace plan {

// The labels the horizontal-curve window hands over, and the user's entries.
struct SettingOutInputs {
    QString lblRadius, lblLs, lblLc, lblSElev, lblNorCamber, lblRW, lblJiva, lblSC, lblEC, lblNC, lblBB, lblFB;
    QString cboCurInterval = QStringLiteral("5.00");
    QString cboEW = QStringLiteral("0.6");
};

// What the export writes of the horizontal-curve window's own texts.
struct CurveTexts {
    QString txtApexChn, lblS, lblTs, lblEs, lblThita, lblDc, lblK, lblAngle;
};

// Heads and widths of the transition grid (SNo, X-Dist, Y-Dist, SupElv,
// RWidth) and of the circular grid (SNo, X-Dist, Y-Dist).
void setUpSettingOutGrids(ui::GridModel& transition, ui::GridModel& circular);

// The most data rows either grid may get.
constexpr int MaxSettingOutRows = 100000;

struct SettingOutOutcome {
    bool designed = false;
    QString message;
};

// Design: an interval that reads 0 becomes "5.00" (written back into `in`); a
// negative interval, a radius, transition or chord that is not positive, a
// chord longer than the diameter, or an interval giving more than
// MaxSettingOutRows rows is refused with a message and the grids unchanged.
SettingOutOutcome designSettingOut(SettingOutInputs& in, ui::GridModel& transition, ui::GridModel& circular);

// The export's lines (each written with CR LF).
QStringList settingOutLines(const SettingOutInputs& in, const CurveTexts& curve, const ui::GridModel& transition,
                            const ui::GridModel& circular);

// The export's file name from the layer text: letters, digits, "-", "_" and
// "." kept (no leading "."), anything else left out, then ".csv". Empty when
// nothing is left: such a name is refused.
QString settingOutFileName(const QString& layerText);

// Writes the export into the project folder; returns the message to show,
// "<folder><name>.csv File is Created", or the refusal of an empty name.
// A file that cannot be written raises vb::Error.
QString exportSettingOut(const QString& projectFolder, const QString& layerText, const SettingOutInputs& in,
                         const CurveTexts& curve, const ui::GridModel& transition, const ui::GridModel& circular,
                         bool* written = nullptr);

} // namespace plan
