#pragma once
// The working parts behind a Recordset: one base with the field list and the
// moves every recordset has, a table cursor (TableCursor.cpp) and a query
// cursor (QueryCursor.cpp).
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

#include <QAnyStringView>
#include <QVariant>

#include <memory>
#include <vector>

namespace db::detail {

class CursorBase {
public:
    explicit CursorBase(std::shared_ptr<Connection> conn);
    virtual ~CursorBase();
    CursorBase(const CursorBase&) = delete;
    CursorBase& operator=(const CursorBase&) = delete;

    const std::vector<FieldDef>& fields() const { return fields_; }
    const QString& source() const { return source_; }
    bool closed() const { return closed_; }
    void ensureOpen() const;
    int fieldIndex(QAnyStringView name) const;        // -1 when absent
    int fieldIndexOrRaise(QAnyStringView name) const;  // 3265 when absent

    virtual bool isTable() const = 0;
    // Ends a statement held open between calls; the next move starts again
    // from the current row.
    virtual void quiesce() = 0;
    virtual void close();

    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual qint64 recordCount() = 0;
    virtual float percentPosition() = 0;
    virtual QVariant value(int col) = 0;

    // Table-type operations; a query cursor refuses them.
    virtual void setValue(int col, const QVariant& v);
    virtual QString indexName() const;
    virtual QStringList indexNames() const;
    virtual void setIndex(const QString& name);
    virtual void seek(QStringView op, const QVariantList& keys);
    virtual bool noMatch() const;
    virtual void addNew();
    virtual void edit();
    virtual void update();
    virtual void cancelUpdate();
    virtual void remove();
    virtual EditMode editMode() const;
    virtual qint64 bookmark();
    virtual void setBookmark(qint64 b);
    virtual qint64 lastModified() const;

protected:
    void setFields(std::vector<FieldDef> fields);
    void releaseConnection();

    std::shared_ptr<Connection> conn_;
    std::vector<FieldDef> fields_;
    std::vector<std::pair<QString, int>> names_;  // lower-case name, position; sorted
    QString source_;
    bool closed_ = false;
};

std::shared_ptr<CursorBase> openTableCursor(const std::shared_ptr<Connection>& conn, const QString& table);
std::shared_ptr<CursorBase> openQueryCursor(const std::shared_ptr<Connection>& conn, const QString& sql,
                                            const QVariantList& params);

// What a Database handle holds: the shared connection and the recordsets
// opened through this handle (closed with it).
struct DbObject {
    std::shared_ptr<Connection> conn;
    std::vector<std::weak_ptr<CursorBase>> recordsets;
    void track(const std::shared_ptr<CursorBase>& c);
};

} // namespace db::detail
