#pragma once
// The database schema (data/schema.sql, built into the program) and the creation of empty
// project, archive and presets databases.
#include "platform/db/connection.h"

#include <QString>
#include <memory>

namespace store {

enum class DatabaseKind { Project, Archive, Presets };

// The whole schema text, and the part one kind of database holds.
QString schemaText();
QString schemaText(DatabaseKind kind);

// Creates an empty database of the kind at path. An existing file is an error unless
// replace is true; the new file is written beside it and renamed over it, so a failure
// never leaves a half-made database at path.
std::shared_ptr<db::Connection> createDatabase(const QString& path, DatabaseKind kind,
                                               bool replace = false);

// The administration row that the frame program writes for a user before it starts the
// program. Replaces the user's row (BENUTZER compared without regard to case).
struct AdminRow {
    QString BENUTZER;
    QString PROG;
    QString PROJEKTSPFAD;
    QString PROJEKT;
    QString BEARBEITER;
};
void writeAdminRow(db::Connection& archive, const AdminRow& row);

} // namespace store
