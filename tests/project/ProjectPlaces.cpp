/*
 * Helpers for tests that reach a project through a FUSE mount. They copy a folder's files, wait
 * for a path to appear through a mount, and run a test body once through bindfs and once through
 * sshfs. Others read a section's readings, or build a write that raises them, using the store
 * functions on MdlRoad::DbRoad.
 */
#include "tests/project/ProjectPlaces.h"

#include "core/MdlRoad.h"
#include "core/ProjectFields.h"
#include "tests/support/FuseMount.h"
#include "tests/support/SshfsMount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace testsupport {

namespace cs = fld::CSect;

void copyFolder(const QString& from, const QString& to) {
    ASSERT_TRUE(QDir().mkpath(to));
    // Copies only files (hidden and system ones too), not subfolders; both paths must end in a
    // separator, since names are appended directly.
    for (const QString& name : QDir(from).entryList(QDir::Files | QDir::Hidden | QDir::System))
        ASSERT_TRUE(QFile::copy(from + name, to + name)) << name.toStdString();
}

testing::AssertionResult seenThroughMount(const QString& path) {
    if (FuseMount::seen(path)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "'" << path.toStdString() << "' is not seen through the mount after ten seconds";
}

void onEachMount(const OnAMount& body) {
    QStringList skipped;
    for (const bool share : {false, true}) {
        SCOPED_TRACE(share ? "through sshfs" : "through bindfs");
        QTemporaryDir disk;
        std::vector<std::unique_ptr<FuseMount>> fuse;
        std::vector<std::unique_ptr<SshfsMount>> sshfs;
        // Each call mounts the same disk folder again and returns the new path, or an empty string
        // if that mount failed. The mounts are kept in the vectors until this round of the loop
        // ends.
        const std::function<QString()> mount = [&]() -> QString {
            if (share) sshfs.push_back(std::make_unique<SshfsMount>(disk.path()));
            else fuse.push_back(std::make_unique<FuseMount>(disk.path()));
            if (share ? !sshfs.back()->mounted() : !fuse.back()->mounted()) return {};
            return share ? sshfs.back()->path() : fuse.back()->path();
        };
        const QString first = mount();
        if (first.isEmpty()) {
            // If the first mount fails, that kind is recorded and passed over; the test is skipped
            // only when both kinds failed.
            skipped << (share ? sshfs.back()->why() : fuse.back()->why());
            continue;
        }
        body(disk.path(), first, mount);
        // A fatal failure through bindfs stops the loop, so sshfs is not tried.
        if (testing::Test::HasFatalFailure()) return;
    }
    if (skipped.size() == 2) GTEST_SKIP() << skipped.join(QStringLiteral("; ")).toStdString();
}

void onEachMount(const std::function<void(const QString& disk, const QString& mount)>& body) {
    onEachMount([&](const QString& disk, const QString& mount, const std::function<QString()>&) { body(disk, mount); });
}

QStringList storedReadings(const QString& chn) {
    QStringList out;
    for (const store::Row& r : store::readReadings(MdlRoad::DbRoad, chn))
        out << r.text(cs::Side) + u' ' + r.valueText(cs::oft) + u' ' + QString::number(r.number(cs::Grl), 'f', 3);
    return out;
}

store::SectionWrite raised(const QString& chn, double by) {
    store::SectionWrite w;
    w.chn = chn;
    // The section row starts empty and replaces the stored one; each reading keeps its side and
    // offset, with Grl raised by `by` (100.0 raised by 0.5 gives 100.5).
    w.replace = true;
    w.row = store::Row(fld::LSect::def);
    for (const store::Row& r : store::readReadings(MdlRoad::DbRoad, chn)) {
        store::Row reading(cs::def);
        reading.set(cs::Side, r.text(cs::Side));
        reading.set(cs::oft, r.number(cs::oft));
        reading.set(cs::Grl, r.number(cs::Grl) + by);
        w.readings.push_back(reading);
    }
    return w;
}

} // namespace testsupport
