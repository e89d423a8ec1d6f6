/*
 * Looks up the input set over the run context's shared connection, which stays open afterwards.
 */
#include "draw2d/activeset.h"

#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"
#include "store/context.h"

namespace draw2d {

int32_t activeInputSet()
{
    const auto& cnn = store::runContext().cnnX;
    if (!cnn)
        return 0;
    auto rs = cnn->openRecordset(
        QStringLiteral("SELECT [ID] FROM [E1] WHERE [AKT]=true ORDER BY _rowid_"));
    // No row gives 0, as a missing connection does.
    const int32_t id = rs->eof() ? 0 : vb::CLng(rs->value(0));
    rs->close();
    return id;
}

} // namespace draw2d
