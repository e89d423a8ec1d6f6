#pragma once
// The SQL of the input-set dialogs. Every value from a user is a bound parameter, and
// every command that writes several rows that belong together runs in one transaction.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace db { class Connection; }

namespace shell::sets {

struct E1Row {
    int32_t id = 0;
    QString ken;  // empty for Null
    QString kom;  // empty for Null
    bool akt = false;
};

// The rows the selection dialog lists: ID > 0, in KEN order.
std::vector<E1Row> selectableSets(db::Connection& c);

// Writes AKT of each listed set by its ID, in one transaction.
void storeActive(db::Connection& c, const std::vector<std::pair<int32_t, bool>>& states);

// The active sets that Delete asks about, in the database's order (ID > 0 only: the
// rows with ID 0 are never offered to the user).
std::vector<E1Row> activeSets(db::Connection& c);

// The tables that hold rows of a set by its ID and go with it when it is deleted.
extern const QStringList kSetTables;
// Deletes a set with all its rows, in one transaction.
void deleteSet(db::Connection& c, int32_t id);

// The tables export and import copy, in the order they are copied (E1 first).
extern const QStringList COPYTABLES;

// One line of an export/import list: KEN + " (" + KOM + ")", the set's ID and its KEN.
struct ListEntry {
    int32_t id = 0;
    QString text;
    QString ken;
};
// The sets of a database except the one named "M", in KEN order.
std::vector<ListEntry> listSets(db::Connection& c);

// The E1 row of a set; nullopt when there is none.
std::optional<E1Row> readSet(db::Connection& c, int32_t id);

// Whether the database holds a set with this KEN (letter case ignored).
bool kenExists(db::Connection& c, const QString& ken);

// The ID a set copied into the database receives: the highest plus 1, or 1 when E1
// holds no row.
int32_t nextSetId(db::Connection& c);

// The tables that hold one row per set: a set with more there is damaged.
extern const QStringList kOneRowTables;

// What became of a set that copySet was to copy.
struct CopyResult {
    enum class Outcome { Copied, NotInSource, Damaged };
    Outcome outcome = Outcome::Copied;
    int32_t newId = 0;   // when Copied
    QStringList crowded; // when Damaged: the tables of kOneRowTables with more than one row of it
};

// Copies all rows of the set from src into tgt under a new ID, column by column name, in one
// transaction on tgt that holds its write lock from the start (another program's lock is
// waited for as by any statement): either the whole set arrives or nothing of it. The set is
// read from src in one read transaction, once that lock is taken, so that another program's
// deletion meets it whole or not at all. Rows that tgt already holds under the new ID are
// removed first. Nothing is written when src no longer holds the set's E1 row, or when the set
// has more than one row in a table of kOneRowTables. A table whose column names differ
// between the two databases raises, and nothing is written.
CopyResult copySet(db::Connection& src, int32_t id, db::Connection& tgt, const QStringList& tables = COPYTABLES);

} // namespace shell::sets
