#pragma once
// Row steps that several table accessors share, each step under the caller's error scope.
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"

namespace store {

// Deletes the rows from the current one to the end, one step at a time: a fault shows its
// box and OK goes on with the next step. False when a box was left with Cancel.
inline bool deleteToEnd(vb::ErrorScope& sc, db::Recordset& rs)
{
    while (true) {
        const bool more = sc.test([&] { return !rs.eof(); });
        if (sc.left())
            return false;
        if (!more)
            return true;
        sc.run([&] { rs.Delete(); });
        sc.run([&] { rs.MoveNext(); });
    }
}

} // namespace store
