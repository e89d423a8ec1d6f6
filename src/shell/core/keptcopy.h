#pragma once
// The working copy is one file per user, whatever the project. So that the changes an
// interrupted run left in it only ever go into the project they were made in, a run writes
// beside it which project it was copied from; a copy that must not go into the project now
// starting is kept aside, where Export-Import can read its sets.
#include "platform/db/filehold.h"
#include "store/wholedatabase.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace shell::core {

struct CopyOrigin {
    QString projektsPfad;
    QString projekt;
    // The project database as the run copied it or last saved it; unknown while it copies,
    // and in the file of an older build.
    db::FileStamp copied;
};

// The file beside the working copy that names its project.
QString originFile(const QString& workingCopy);
// Writes it whole or not at all; raises 75 when it cannot be written.
void writeOrigin(const QString& workingCopy, const CopyOrigin& origin);
// The project the working copy was copied from; nullopt when no file says so.
std::optional<CopyOrigin> readOrigin(const QString& workingCopy);
void removeOrigin(const QString& workingCopy);

// Whether two paths name one project database.
bool sameDatabase(const QString& a, const QString& b);

// Where a kept copy of project projekt (empty: unknown) goes aside: a folder of its own beside
// the working copy, named after the project and the copy's last change, holding it as
// TARNO.mdb ("…/BENUTZER/TESTER/TARNO DEMO-01 2026-12-13 23.17.kopie/TARNO.mdb"); a taken
// name gets a number ("… 23.17 (2).kopie"). Export-Import names a project by its folder's
// name cut at the last dot: the ending keeps the project, the minute and the number whole.
QString asidePath(const QString& workingCopy, const QString& projekt);
// Moves the working copy, and a journal beside it, to aside (from asidePath) and removes its
// origin file. Raises when it cannot be moved; the copy then stays where it was.
void setAside(const QString& workingCopy, const QString& aside);
// Writes the open working copy, whole, to aside (from asidePath); the run goes on with it.
// Raises when it cannot be written, leaving no folder behind.
void copyAside(db::Connection& workingCopy, const QString& aside);

// Removes the journal files beside a database file that is to be replaced, so that no journal
// of the old file is ever played back into the new one.
void removeJournals(const QString& database);

// What keeps a file from being a whole project database, in words of the language code
// ("die Tabelle E1 fehlt", "table E1 is missing").
QString faultText(const store::DatabaseFault& fault, int sprache);

} // namespace shell::core
