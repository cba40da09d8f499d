#pragma once
// Checks of a written DXF file, for any test that writes one:
//   EXPECT_TRUE(testsupport::uniqueDxfHandles(cad::dxfBytes(doc)));
//   EXPECT_TRUE(testsupport::uniqueDxfHandlesInFile(folder + "Road.dxf"));
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace testsupport {

// The group code and value pairs of an ASCII DXF text, values without their
// line ends and surrounding blanks. A code line that is not a number ends the
// list with a pair of code -1 holding that line.
std::vector<std::pair<int, QByteArray>> dxfPairs(const QByteArray& dxf);

// What is wrong with the handles of a DXF text: every handle (group code 5,
// 105 for dimension styles) that appears more than once, and every handle not
// below the header's $HANDSEED (a new object would get it again). Empty when
// all is well.
QStringList dxfHandleFaults(const QByteArray& dxf);

// dxfHandleFaults as a test assertion with the faults as its message.
::testing::AssertionResult uniqueDxfHandles(const QByteArray& dxf);
::testing::AssertionResult uniqueDxfHandlesInFile(const QString& path);

// Runs a Python script with ezdxf over a file (`sys.argv[1]`) and gives what it
// prints as JSON. Without python3 and ezdxf the object is empty (the caller
// skips); a script that fails fails the test.
QJsonObject ezdxfJson(const QString& path, const QString& script);

} // namespace testsupport
