/*
 * Routes SQLite's statement-start trace on the file's shared connection to the watch's callback;
 * the constructor registers it with seen_ as context, the destructor clears it.
 */
#include "tests/project/StatementWatch.h"

#include "platform/db/Connection.h"

#include <sqlcipher/sqlite3.h>

namespace testsupport {

namespace {

// The context is seen_; for SQLITE_TRACE_STMT the last argument is the statement's UTF-8 text.
int started(unsigned, void* watch, void*, void* sql) {
    (*static_cast<std::function<void(const QString&)>*>(watch))(QString::fromUtf8(static_cast<const char*>(sql)));
    return 0;
}

} // namespace

StatementWatch::StatementWatch(const db::Database& db, std::function<void(const QString& sql)> seen)
    : connection_(db.connection()), seen_(std::move(seen)) {
    sqlite3_trace_v2(connection_->handle(), SQLITE_TRACE_STMT, &started, &seen_);
}

StatementWatch::~StatementWatch() { sqlite3_trace_v2(connection_->handle(), 0, nullptr, nullptr); }

} // namespace testsupport
