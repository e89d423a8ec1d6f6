#pragma once
// The number a counting query gives.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"

#include <QString>
#include <vector>

namespace testsupport {

// The first field of the first row as a whole number; 0 without rows.
inline int count(db::Connection& c, const QString& sql, const std::vector<vb::Variant>& p = {})
{
    auto rs = c.openRecordset(sql, p);
    return rs->eof() ? 0 : int(vb::CLng(rs->value(0)));
}

} // namespace testsupport
