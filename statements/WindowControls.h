#pragma once
// The small pieces the statement windows build their controls with: a button,
// a check box and a chainage box made with their control names, a window's
// background colour, and the progress bar's steps while a grid is filled.
#include "statements/EarthworkStatement.h"

#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QWidget;

namespace stmt {

// A button that is never the default one (Enter does not press it).
QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent);
QCheckBox* makeCheckBox(const QString& caption, const char* name, bool on, QWidget* parent);
// An editable box of chainage texts, wide enough for nine characters; a typed
// text is not added to its list.
QComboBox* makeChainageBox(const char* name, QWidget* parent);
// The widget's background in a legacy colour number (0x00BBGGRR).
void setBackground(QWidget* w, uint32_t colour);
// Moves the bar to each percent it is given, repainting it at once; the same
// percent again does nothing.
Progress barProgress(QProgressBar* bar);

} // namespace stmt
