#pragma once
// A connection's busy time, as a test stands it in: at the connection's first wait for a lock
// it tells the process that holds the lock "waiting", and goes on as that one answers, so that
// the holder lets go (or does what it does instead) exactly while a command waits, and no time
// is waited for. "released" takes the lock; anything else is a busy time run out, as is a
// second wait for the same lock.
#include "platform/db/connection.h"
#include "support/childprocess.h"

#include <sqlite3.h>

namespace testsupport {

struct BusyTime {
    ChildProcess& holder;
    bool waited = false; // whether the connection waited for the lock at all

    // In place of the connection's own busy time.
    void install(db::Connection& c) { sqlite3_busy_handler(c.handle(), &BusyTime::wait, this); }

    static int wait(void* self, int waits)
    {
        auto& t = *static_cast<BusyTime*>(self);
        if (waits > 0)
            return 0;
        t.waited = true;
        t.holder.tell("waiting");
        return t.holder.next() == "released" ? 1 : 0;
    }
};

} // namespace testsupport
