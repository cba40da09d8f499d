#pragma once
// What the statement workbooks share: the name-of-work question, the number
// texts the sheets take, and the workbook names.
#include "core/MainState.h"
#include "core/StatementRange.h"

#include <QString>

namespace stmt {

// An empty name of work, or one that begins with "Type" (the text a new
// project starts with), is asked for before a workbook is written.
bool needsNameOfWork(const QString& name);
// Asks "This project have no Name you want to give Name of Work" (Yes, No,
// Cancel); on Yes, a non-empty answer to "Enter Name of Work: " becomes the
// name of work and is stored with the project. Returns the name to use.
QString settleNameOfWork(MainState& main);

// A number as a sheet cell takes it: "#0.000###".
QString sheetNumber(double value);
// A chainage text in kilometres, as the sheets write it.
double chainageKm(const QString& chn);

// The workbook of a project folder for a range: the folder, `prefix`, From,
// "TO", To and ".xlsx"; the range texts keep only the characters of a
// chainage.
QString rangeWorkbookPath(const QString& projectFolder, const QString& prefix, const core::ChainageRange& range);

} // namespace stmt
