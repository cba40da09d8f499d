#pragma once
// "2. Create && Transfer": centre line, stations, section points, their levels
// and the rows that replace the project's sections and plan, worked out in
// memory from start to end. A step that fails stops the run with its message
// and nothing to store; the window stores the outcome (Cen, Mid, Offset and the
// project rows) in one transaction only when the run is done.
#include "survey/OffsetList.h"
#include "survey/SurveyRows.h"
#include "platform/ui/GridModel.h"

#include <QString>
#include <span>
#include <vector>

namespace survey {

enum class CentreSource { Remark, Grid };

struct CreateInputs {
    std::span<const OrgnRow> points;      // the imported points (Orgn); empty: no file read
    CentreSource source = CentreSource::Grid;
    QString remark;                       // cboRem's text
    bool remarkChosen = false;            // an entry of cboRem is selected
    const ui::GridModel* centreGrid = nullptr; // MSFG(1), read for the grid source
    QString projectFolder;
    QString intervalText = QStringLiteral("25");
    bool withZ = true;                    // chkZ
    bool includeCentrePoints = false;     // "M. P. Including Center Points"
    std::vector<OffsetEntry> offsets;     // the offset list
};

struct CreateOutcome {
    bool done = false;
    QString message;          // the refusal, or the closing message when done
    bool focusRemark = false; // the refusal asks for a remark
    std::vector<CenRow> Cen;
    std::vector<MidRow> Mid;
    std::vector<OffsetRow> Offset;
    ProjectRows rows;
};

// The checks made before anything moves: the first refusal, or an outcome
// with an empty message when the inputs pass.
CreateOutcome checkCreateInputs(const CreateInputs& in);
CreateOutcome createAndTransfer(const CreateInputs& in);

inline const QString kNoPointFile = QStringLiteral("1st Select Total Station .csv or .txt File...");
inline const QString kNoRemark = QStringLiteral("Select Remark for Road Center...");
inline const QString kNoProjectFolder = QStringLiteral("Enter Project Folder Name ...");
inline const QString kBadInterval = QStringLiteral("Enter Chainage Interval more than 0...");
inline const QString kNoRemarkPoints = QStringLiteral("Select File.");
inline const QString kNoGridLine = QStringLiteral("Select 3DPolyLine from CAD Software or select Remark Line...");
inline const QString kOnePoint = QStringLiteral("The centre line needs at least two points...");

} // namespace survey
