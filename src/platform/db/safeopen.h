#pragma once
// Every database the program opens may have been written by another user of the
// installation (ARCHIV.mdb, VORGABE.mdb, a shared project), and SQLite runs the triggers and
// views stored in a file for whoever reads or writes it. So each file is opened as SQLite
// advises for files that others may write: its triggers and views do not run (the program's
// schema has none), its schema is not trusted, and defensive mode keeps SQL from corrupting
// the file. What SQLite may reach beside it is checked as reach.h says.
struct sqlite3;

namespace db {

// sqlite3_open_v2 with those settings. On failure *db may hold a handle with the message;
// the caller closes it either way.
int openSafely(const char* name, sqlite3** db, int flags);

} // namespace db
