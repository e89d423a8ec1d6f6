#pragma once
// The rows of a query in text form, for comparing database content in tests.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"

#include <QStringList>
#include <vector>

namespace testsupport {

// Each row as its values' text ("Null" for Null).
inline std::vector<QStringList> queryRows(db::Connection& c, const QString& sql)
{
    std::vector<QStringList> out;
    auto rs = c.openRecordset(sql);
    for (; !rs->eof(); rs->MoveNext()) {
        QStringList r;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const vb::Variant v = rs->value(i);
            r << (v.isNull() ? QStringLiteral("Null") : vb::CStr(v));
        }
        out.push_back(r);
    }
    return out;
}

} // namespace testsupport
