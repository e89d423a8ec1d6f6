#pragma once
// A database as a writer that died in the middle of a transaction leaves it: its journal,
// whole, beside the file and no lock held, so that the next connection must roll it back.
#include "platform/db/connection.h"
#include "support/filebytes.h"

#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// The journal of running sql in a transaction on the database at path, left as a hot journal.
inline void leaveBrokenOffWrite(const QString& path, const QString& sql)
{
    auto c = db::Connection::open(path);
    // Without syncs the journal's header is whole from its first page on, as a writer's is
    // once it started writing the database itself.
    c->executeScript(QStringLiteral("PRAGMA synchronous = OFF; BEGIN; ") + sql);
    const QString journal = path + QStringLiteral("-journal");
    const QByteArray kept = contents(journal);
    c->executeScript(QStringLiteral("ROLLBACK"));
    c->close();
    ASSERT_FALSE(kept.isEmpty());
    write(journal, kept);
}

} // namespace testsupport
