#pragma once
// A project's folder as the tests of its place move it and reach it: copied
// as `cp -a` copies it, reached through each kind of user-space mount a user
// has, and a section's readings as stored and as a save raises them.
//
//   onEachMount([](const QString& disk, const QString& mount) {
//       copyFolder(made.path(), disk + "/P/");
//       ASSERT_TRUE(seenThroughMount(mount + "/P/Road.mdb"));
//       MdlRoad::OpnPrj(mount + "/P/");
//       store::writeSection(MdlRoad::DbRoad, raised("00-020", 0.5));
//       ...
//   });
#include "core/SectionStore.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// Copies a project folder's files as `cp -a` does (the database, its log and
// the lock with them), as a copy made while the project is open, or the
// first half of a move to another disk. `to` ends with a separator and is
// made when missing.
void copyFolder(const QString& from, const QString& to);
// A path seen through a user-space mount, waited for (FuseMount::seen).
testing::AssertionResult seenThroughMount(const QString& path);
// Runs `body` on a folder of the disk (`disk`) seen through each kind of
// user-space mount a user has: bindfs of the disk, keeping its numbers, and
// sshfs of this host, which numbers files by their names and keeps what it
// saw for 20 s. `anotherMount` mounts the disk again the same way, as
// another computer mounts the same share, and gives where it is seen (empty
// when it could not). A mount the machine cannot make is passed over; the
// test is skipped, with the reasons, where neither can be made.
using OnAMount =
    std::function<void(const QString& disk, const QString& mount, const std::function<QString()>& anotherMount)>;
void onEachMount(const OnAMount& body);
void onEachMount(const std::function<void(const QString& disk, const QString& mount)>& body);
// The readings of a chainage of the open project as stored: "L 0.75 100.123".
QStringList storedReadings(const QString& chn);
// A save of a section's readings of the open project with their ground
// levels raised by `by`.
store::SectionWrite raised(const QString& chn, double by);

} // namespace testsupport
