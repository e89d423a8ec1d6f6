#pragma once
// Whether a file is a whole project database: one that SQLite reads without finding damage
// and that has every table of the project schema. A check only; the caller words what it
// says.
#include <QString>

namespace store {

struct DatabaseFault {
    enum Kind {
        None,         // a whole project database
        Unreadable,   // no database, cut short or damaged; detail: SQLite's words
        MissingTable, // detail: the first table of the schema that it lacks
    };
    Kind kind = None;
    QString detail;

    explicit operator bool() const { return kind != None; }
};

// Checks the database file at path. It is opened for writing, so that a journal a broken-off
// write left beside it is rolled back first (what any later opening would do); nothing else
// is written.
DatabaseFault projectDatabaseFault(const QString& path);

} // namespace store
