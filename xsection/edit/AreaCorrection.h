#pragma once
// The area correction behind the total-area labels: clicking the total cutting
// (lblCT) or filling (lblFT) area asks for the area the section should have and
// brings the total to it by moving the G.R.L. of the grid's current reading in
// steps, checking the section after each step, at most 15 times. A target of 0
// instead sets the G.R.L. equal to the F.R.L. at every reading with cutting
// (filling). A locked section is never changed; a correction that does not
// reach its target leaves the section as it was.
#include "platform/ui/GridModel.h"
#include "xsection/design/AreaLabels.h"

namespace edit {

class AreaCorrectionHost {
public:
    virtual ~AreaCorrectionHost() = default;
    virtual bool isLocked() const = 0;
    virtual bool inEdit() const = 0;
    virtual void edit() = 0;            // Edit (refuses with its own message)
    virtual void checkSection() = 0;    // the design check; rewrites the area labels
    virtual void cal() = 0;             // Cal
    virtual void setCorrected() = 0;    // the section changed (Crctd)
};

enum class AreaKind { Cutting, Filling };

// Click of lblCT (Cutting) or lblFT (Filling).
void correctArea(ui::GridModel& g, design::AreaLabels& labels, AreaCorrectionHost& host, AreaKind kind);

} // namespace edit
