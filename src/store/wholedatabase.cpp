#include "store/wholedatabase.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/command.h"
#include "platform/vb/rterror.h"
#include "store/schema.h"

#include <QStringList>

namespace store {

namespace {

// The tables of the project schema, in the schema's order.
const QStringList& projectTables()
{
    static const QStringList tables = [] {
        auto c = db::Connection::memory();
        c->executeScript(schemaText(DatabaseKind::Project));
        return c->tables();
    }();
    return tables;
}

} // namespace

DatabaseFault projectDatabaseFault(const QString& path)
{
    // A file another program holds locked ends this check alone, not the caller's command.
    const vb::CommandScope check;
    try {
        auto c = db::Connection::open(path);
        auto rs = c->openRecordset(QStringLiteral("PRAGMA quick_check"));
        const QString verdict = rs->eof() ? QString() : rs->value(0).asString();
        if (verdict != QLatin1String("ok"))
            return {DatabaseFault::Unreadable, verdict};
        const QStringList has = c->tables();
        for (const QString& t : projectTables()) {
            if (!has.contains(t, Qt::CaseInsensitive))
                return {DatabaseFault::MissingTable, t};
        }
        return {};
    } catch (const vb::RtError& e) {
        return {DatabaseFault::Unreadable, e.description()};
    }
}

} // namespace store
