#pragma once
// The key filters of the road-template panel's boxes: number boxes pass digits,
// one "." and Backspace; the camber and shoulder boxes turn "-" into a change
// of sign; the formation-width boxes take "+" and "-" as "add" and "subtract"
// with an input box. Boxes without a filter take every key.
#include "xsection/design/TemplatePanel.h"

namespace edit {

// Keys that type nothing into a box pass every filter: Tab and the editing
// shortcuts (Ctrl+A, C, V, X, Y, Z). Shift+Tab, the arrows, Home and End give
// no character at all and never reach a filter.
bool passesEveryFilter(int keyAscii);

// Runs the filter of a panel box (named as the panel names it) on a typed
// character and returns the code that may pass (0: the key is cancelled).
int templateKeyPress(design::TemplatePanel& tpl, const QString& control, int index, int keyAscii);

} // namespace edit
