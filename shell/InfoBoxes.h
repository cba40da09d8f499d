#pragma once
// The four boxes of the project information (name of work, sub-division,
// division, surveyor) as the new-project and information windows show them.
// A window holds them as a base, makes them where they belong in its tab
// order and adds their rows to its form.
#include "shell/ProjectInfo.h"

class QFormLayout;
class QLineEdit;
class QWidget;

namespace shell {

class InfoBoxes {
public:
    QLineEdit* txtWork = nullptr;
    QLineEdit* txtSubDiv = nullptr;
    QLineEdit* txtDiv = nullptr;
    QLineEdit* txtSurveyor = nullptr;

    ProjectInfo info() const;
    void setInfo(const ProjectInfo& info);

protected:
    // Makes the four boxes as children of owner, in this order.
    void makeInfoBoxes(QWidget* owner);
    // Adds their labelled rows to form.
    void addInfoRows(QFormLayout* form) const;
};

} // namespace shell
