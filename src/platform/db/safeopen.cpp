#include "platform/db/safeopen.h"

#include "platform/db/reach.h"

#include <initializer_list>

#include <sqlite3.h>

namespace db {

int openSafely(const char* name, sqlite3** db, int flags)
{
    checkReach();
    const int rc = sqlite3_open_v2(name, db, flags, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // A setting that does not take leaves the file's SQL free to run: the open fails instead.
    for (const int setting : {SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_TRUSTED_SCHEMA}) {
        int now = 1;
        if (sqlite3_db_config(*db, setting, 0, &now) != SQLITE_OK || now != 0)
            return SQLITE_ERROR;
    }
    int defensive = 0;
    if (sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK || defensive != 1)
        return SQLITE_ERROR;
    // A page whose cells reach outside it is reported as corrupt instead of being read.
    return sqlite3_exec(*db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
}

} // namespace db
