#pragma once
// The other programs' own readers of the files we write, run from tests:
// python3 with ezdxf for drawings and with openpyxl for workbooks (Debian
// packages python3-ezdxf and python3-openpyxl). A test asks whether the
// reader is there and skips without it; a script that fails fails the test.
//
//   if (!testsupport::havePeer("openpyxl")) GTEST_SKIP() << testsupport::missingPeer("openpyxl");
//   const QJsonObject r = testsupport::peerJson(script, {file});
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <string>

namespace testsupport {

// python3 is installed and imports the module ("ezdxf", "openpyxl"); asked once per module.
bool havePeer(const char* module);
// The skip message for a missing reader.
std::string missingPeer(const char* module);
// Runs the Python script with the arguments (`sys.argv[1:]`): what it prints.
// A script that fails or does not finish adds a test failure and gives "".
QByteArray peerOutput(const QString& script, const QStringList& args);
// The same parsed as one JSON object (empty when it is none).
QJsonObject peerJson(const QString& script, const QStringList& args);

} // namespace testsupport
