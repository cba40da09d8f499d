#pragma once
// The survey drawn into a drawing: every imported point with its number,
// remark and level, and the centre line through the points of one remark, on
// layers the engineer names ("Create DWG"); and the plan of the centre line
// with level and chainage labels ("PLAN").
#include "platform/ui/GridModel.h"

#include <QString>
#include <QStringList>
#include <array>

namespace cad {
class Document;
}

namespace survey {

// The remark codes of a remark list: the first two characters of each remark,
// each code once, in list order.
QStringList remarkCodes(const QStringList& remarks);

struct SurveyDrawingSettings {
    // Layers of the points, point numbers, remarks, levels, centre line and
    // cross lines. A name the drawing already holds gets "X" appended until it
    // is free, and the layers of those names are switched off; the names used
    // are written back here, as the window's boxes keep them.
    std::array<QString, 6> layers = {QStringLiteral("Points"), QStringLiteral("SNo"), QStringLiteral("Rem"),
                                     QStringLiteral("Elev"), QStringLiteral("CenLine"), QStringLiteral("CrossLines")};
    bool differentLayers = false;  // points, remarks and levels on a layer per remark code
    QString centreRemark = QStringLiteral("C"); // cboCenter
    QString lineRemark;            // cboRem's text: its code is never a cross-section candidate
    QStringList tickedCodes;       // the ticked entries of the code list
};

struct SurveyDrawingOutcome {
    bool drawn = false;
    QString message;
    int points = 0;
    bool centreLine = false;
    int candidates = 0;
};

// The refusal of "Create DWG" before anything is drawn, or "": no point file
// chosen, or no point in the point grid.
QString checkSurveyDrawing(bool fileChosen, const ui::GridModel& pointGrid);

// "Create DWG". `fileChosen`: a point file was chosen; the points are the rows
// of the point grid (number, x, y, level, remark in columns 1 to 5; blank
// rows are no points). The rows whose remark code is ticked are appended to the
// candidate grid, the last point row included.
SurveyDrawingOutcome drawSurvey(cad::Document& document, bool fileChosen, const ui::GridModel& pointGrid,
                                SurveyDrawingSettings& settings, ui::GridModel& candidates);

// "PLAN": a point at every row of the centre-line grid, its level on layer
// "OGL" and its chainage ("RnChn") on layer "Chn", and one 3D polyline through
// the rows in order. Returns the message to show, or "" when all went well.
QString drawSurveyPlan(cad::Document& document, const ui::GridModel& centreGrid);

inline const QString kNoFileChosen = QStringLiteral("Select csv file 1st..");
inline const QString kNoPointData = QStringLiteral("There is no data in file...");

} // namespace survey
