#pragma once
// The small pieces the statement windows build their controls with: a check
// box and a chainage box made with their control names, and the progress
// bar's steps while a grid is filled.
#include "statements/EarthworkStatement.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QWidget;

namespace stmt {

QCheckBox* makeCheckBox(const QString& caption, const char* name, bool on, QWidget* parent);
// An editable box of chainage texts sized to nine characters and an icon's
// room (narrower than ui::makeChainageBox's); a typed text is not added to
// its list.
QComboBox* makeChainageBox(const char* name, QWidget* parent);
// Moves the bar to each percent it is given, repainting it at once; the same
// percent again does nothing.
Progress barProgress(QProgressBar* bar);

} // namespace stmt
