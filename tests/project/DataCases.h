#pragma once
// Cases kept as data files: hand-worked inputs and the rows expected after a
// run, in tests/data/<kind>/*.case. A module adds cases by adding files; one
// test body per kind runs them all:
//
//   class SectionCases : public EditorFixture, public testsupport::DataCaseTest {};
//   TEST_P(SectionCases, StoredRows) {
//       testsupport::runDataCase(db(), GetParam(), [&](const QString& verb, const QStringList& args) {...});
//   }
//   ORVANE_DATA_CASES(SectionCases, "sections");
//
// A case file, line by line ("#" starts a comment line, blank lines part blocks):
//
//   [table LSect]                     rows put into a table before the run:
//   chn    | Grl | FRL                a header of field names, then one line a row
//   00-020 | 100 | 101
//
//   [run]                             one command a line, "verb arguments...",
//   cal 00-020                        given to the kind's runner in order
//
//   [expect CSect where chn = 00-020 by Side, oft]
//   Side | oft | Area                 the rows the table must hold (those with
//   C    | 0   | 0                    that chn, in that order), these fields
//
// Field and table names must be the project's (a misspelt one fails the case).
// An expected number matches within 0.0005, an empty cell a Null or empty
// value, any other text the stored text exactly.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace testsupport {

struct DataCase {
    QString name;   // the file's name without ".case"
    QString path;
};
inline void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name.toStdString(); }

// The cases of tests/data/<kind>, in name order.
std::vector<DataCase> dataCases(const char* kind);

// A command of a case's [run] block.
using CaseCommand = std::function<void(const QString& verb, const QStringList& args)>;

// Runs a case on an open project: fills its tables, gives each command to
// `run`, then checks the expected rows. Every difference is a test failure
// naming the file and line.
void runDataCase(db::Database& db, const DataCase& c, const CaseCommand& run);

class DataCaseTest : public ::testing::WithParamInterface<DataCase> {};

// The test name of a case (its file name, letters and digits only).
std::string dataCaseName(const ::testing::TestParamInfo<DataCase>& info);

} // namespace testsupport

#define ORVANE_DATA_CASES(Suite, kind)                                                                      \
    INSTANTIATE_TEST_SUITE_P(Data, Suite, ::testing::ValuesIn(::testsupport::dataCases(kind)),              \
                             ::testsupport::dataCaseName)
