#pragma once
// The shared state and procedures of the project database subsystem: the open
// project database, its shared recordsets, the module-wide variables every
// window uses, opening (with the upgrade of an older file), closing, copying
// and merging projects, and filling chainage choosers.
#include "core/ProjectPlace.h"
#include "platform/db/Database.h"
#include "platform/vb/VbError.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ui {
class GridModel;
}

namespace MdlRoad {

// The open project database and its shared recordsets, open while the project
// is open. RsHCur is opened by the horizontal-curve window.
inline db::Database DbRoad;
inline db::Recordset RsLSect, RsCSect, RsNLay, RsDddd, RsOthr, RsPlan, RsHCur, RsFRL, RsVCur, RsLDrn, RsRDrn,
    RsLLNED, RsGrl, RsGFrl, RsOrgn, RsCen, RsMid, RsOffset, RsStrata, RsStrArea, RsStrData, RsTts, RsMervask;
// The second database of copies, upgrades and merges.
inline db::Database DbOther;

inline QString PrjPath;        // the project folder, ending with a separator
inline int16_t ErrLoc = 0;     // the step last recorded for error messages
inline int32_t MinRL = 0, MaxRL = 0;
inline int32_t CurRow = 0, CurCol = 0;

// Names of the project files.
inline const QString kProjectFile = QStringLiteral("Road.mdb");
inline const QString kOlderCopyFile = QStringLiteral("Road1.mdb");
// Beside Road.mdb while an instance of the program has the project open: it
// names that instance's host and process, and the project it was taken for.
inline const QString kProjectLockFile = QStringLiteral("Road.mdb-lock");

// Opens Road.mdb of the project folder (PrjPath, or `folder` which then
// becomes PrjPath) as DbRoad with every shared recordset but RsHCur. A file
// without table Cen is an older version: it is kept as Road1.mdb, and Road.mdb
// becomes a copy of the template with the old rows copied across. A project
// already open is closed first. Raises 53 when Road.mdb is missing, 3049 with
// DamagedMessage when it is no project database or is damaged, and the other
// errors of opening.
//
// One instance of the program at a time may have a project open, and a
// write goes on only while the project's file is still at its path: the lock
// and the place of the file are core/ProjectPlace.h, whose cases say what
// the open and the writes do and the messages they refuse with. A Road.mdb
// with more than one name (hard-linked) is refused (3051 with
// HardLinkedMessage): the engine guards one file by one name. Should the
// lock be deleted by hand while the project is open, a write after another
// instance or program changed the project is refused (3218 with
// ChangedElsewhereMessage) and nothing of it is stored. A read-only project
// (the file or its folder marked read-only, a read-only disk, another user's
// file) is refused (3027 with ReadOnlyMessage), a project on a full disk
// (3035 with DiskFullMessage), and nothing in it is changed. Opening takes
// the group's and others' permissions from Road.mdb, never adds the owner's.
//
// Reading every page of a large file takes longer than opening it, so the
// file is checked in the background, on a connection of its own, while the
// user starts work; the first write to DbRoad waits for the check. A damaged
// file refuses that write and every later one (3049 with DamagedMessage), and
// OnProjectDamaged is called with the message on the user-interface thread.
// The check reads the file by its path: when the project's folder was moved
// or renamed before it could, the file is not called damaged, and it is read
// again once it is back at its path.
void OpnPrj();
void OpnPrj(const QString& folder);
// Closes every shared recordset and DbRoad (a check still running is stopped).
void ClsPrj();
bool PrjOpen();
// Waits for the check of the open project's file: true when it is intact or
// no check runs (false when damaged, or not read as its folder was moved).
bool WaitForCheck();
// For tests only: while `held` is true, the check of a project opened
// meanwhile reads nothing until its outcome is first waited for
// (WaitForCheck, a write) or the project is closed, so that a test can move
// the folder before the check reads it, whatever the machine's speed.
void HoldCheckForTests(bool held);
// Told when the background check finds the open project's file damaged.
inline std::function<void(const QString& message)> OnProjectDamaged;
// Asked when a write has to wait for the check of the project's file (the
// first write while the check still reads, or a write once the file is back
// at its path and is read again): what it returns is held while the write
// waits (the main window's wait cursor).
inline std::function<std::shared_ptr<void>()> OnWaitForCheck;
// Every file the program reads from or writes into the open project's
// folder (by its path, or by another spelling of the folder now at it)
// passes one guard (files::setFileGuard, set from the open to the close):
// once the project's file has left its path (its folder moved, renamed or
// deleted while open) the read or the write is refused before anything is
// read or written, with the number and the words of what happened as the
// database's writes are refused (LeftPlaceNumber, LeftPlaceMessage): "the file '<name>' was not read from there"
// or "... was not written there", "do it again", unless worded by
// ReadInFolder or WriteInFolder. So nothing of another folder put at the
// path is read as this project's, and nothing is written into it.
//
// Runs `write`, which writes files into the open project's folder, with the
// words of its refusal (LeftPlaceMessage's `notDone` and `again`). A
// failure met as the folder left while it was written is raised again with
// its number so worded too; otherwise, or with no project open, as it was.
void WriteInFolder(const std::function<void()>& write, const QString& notWritten, const QString& again);
// The same for `read`, which reads files of the open project's folder
// (`notRead`: "the rates ('Rate.qz1') were not read from there").
void ReadInFolder(const std::function<void()>& read, const QString& notRead, const QString& again);
// The message for a project database that is damaged or is no project
// database: it names the file and the backups to restore it from.
QString DamagedMessage(const QString& file);
// The refusal of a read-only project, with the reason (files::readOnlyReason).
QString ReadOnlyMessage(const QString& folder, const QString& reason);
// The refusal of a project on a full disk.
QString DiskFullMessage(const QString& folder);
// The refusal of a write to the open project after another program, or
// another instance of this one, changed it.
QString ChangedElsewhereMessage(const QString& folder);
// The refusal of a project file that has more than one name (hard links):
// it names the file, how many names it has and the mend.
QString HardLinkedMessage(const QString& file, int names);
// Opens the shared recordset of one table on DbRoad again (after a table
// definition changed, or for a window that reopens it); an unset recordset
// when the file has no such table.
db::Recordset OpenShared(const QString& table);

// Copies the rows of every project table present in both databases, field by
// field for the fields both have, in stored order, in one transaction on `to`.
// Tables of `to` that receive rows are emptied first. Returns the rows copied.
long long CpyPrj(const db::Database& from, const db::Database& to);

// Merges into DbRoad the chainages of another project that DbRoad lacks: their
// LSect rows, CSect readings and NLay rows; and the rows of Plan, FRL, VCur,
// LDrn and RDrn whose chainage DbRoad's table lacks (VCur's SNo renumbered
// after DbRoad's last). One transaction. Returns the number of chainages added.
int MrgPrj(const db::Database& other);
int MrgPrj(const QString& otherPath);

// The entries of the From and To chainage boxes: the chainages of LSect in index
// order, one per run of repeats (its last member); the caller fills both boxes,
// From on its first entry and To on its last. An empty LSect shows "There is no
// Data Entry..." and gives nothing (the boxes stay as they were); any other
// failure shows its description and gives an empty list.
std::optional<QStringList> FillChn();
// The same list read with statements of its own on `db`: no shared recordset
// moves (for windows opened while the section editor keeps its place).
std::optional<QStringList> FillChn(db::Database& db);
// What FillChn(db) gives, with the message it shows kept for the caller to
// show (a window that reads the list under the wait cursor shows it after).
struct ChainageList {
    std::optional<QStringList> items;
    QString message;   // "There is no Data Entry..." or the failure's description; "" when read
};
ChainageList readChainageList(db::Database& db);
// The box entries of chainages given in index order: one entry per run of
// chainages that differ only in their trailing "X"s (the run's last member);
// empty texts are left out.
QStringList lastOfRuns(const QStringList& chainages);

// Sets the grid to its heading row and one empty row, row 1 column 1 current.
void ClrGrid(ui::GridModel& grid);

} // namespace MdlRoad
