#pragma once
// The statements the engine runs on a database file, as they start: what a
// window reads of the project, seen at the moment it reads it (to ask then
// what is on the screen, which cursor shows ...).
//
//   QStringList seen;
//   testsupport::StatementWatch watch(db(), [&](const QString& sql) { seen << sql; });
//   ... the code under test reads and writes ...
//
// Every Database object on the file shares the file's connection, so the
// statements of all of them are seen. One watch on a file at a time.
#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <memory>

namespace testsupport {

class StatementWatch {
public:
    // Calls `seen` with the text of each statement as it starts, while the
    // watch lives.
    StatementWatch(const db::Database& db, std::function<void(const QString& sql)> seen);
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

private:
    std::shared_ptr<db::detail::Connection> connection_;
    std::function<void(const QString&)> seen_;
};

} // namespace testsupport
