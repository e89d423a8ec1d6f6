/*
 * Finds the active input set by asking the working copy for the E1 rows marked AKT and taking the
 * first.
 */
#include "store/session.h"

#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"
#include "store/wholenumber.h"

namespace store {

int32_t Session::activeSet() const
{
    if (!cnnX)
        return 0;
    auto rs = cnnX->openRecordset(QStringLiteral("SELECT +[ID] FROM [E1] WHERE [AKT]=true ORDER BY _rowid_"));
    const int32_t id = rs->eof() ? 0 : setId(rs->value(0));
    rs->close();
    return id;
}

} // namespace store
