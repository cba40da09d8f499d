#pragma once
// A full disk for a test: runs a piece of work in a child process whose files
// may grow only to `limit` bytes (the write past it fails as on a full disk,
// the signal it would raise ignored), and tells what the work raised. The
// parent's files are the child's, so the test then checks what is on disk.
#include <QString>

#include <functional>

namespace testsupport {

struct FullDiskOutcome {
    bool raised = false;   // the work raised a vb::Error
    int number = 0;        // its number
    QString description;   // its description
    bool crashed = false;  // the child ended otherwise (a crash, another exception)
};

FullDiskOutcome onFullDisk(long long limit, const std::function<void()>& work);

} // namespace testsupport
