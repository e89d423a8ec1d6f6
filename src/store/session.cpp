#include "store/session.h"

#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"
#include "store/wholenumber.h"

namespace store {

int32_t Session::activeSet() const
{
    if (!cnnX)
        return 0;
    // The ID as stored (+[ID] has no declared type): a fraction must not round to another set.
    auto rs = cnnX->openRecordset(QStringLiteral("SELECT +[ID] FROM [E1] WHERE [AKT]=true ORDER BY _rowid_"));
    const int32_t id = rs->eof() ? 0 : int32_t(wholeNumberIn(QStringLiteral("E1"), QStringLiteral("ID"), rs->value(0), INT32_MIN, INT32_MAX));
    rs->close();
    return id;
}

} // namespace store
