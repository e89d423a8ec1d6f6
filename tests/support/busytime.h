#pragma once
// A connection's busy time, as a test stands it in: at the connection's first wait for a lock
// the holder of the lock lets go (or does what it does instead) exactly while a command waits,
// and no time is waited for.
#include "platform/db/connection.h"
#include "support/childprocess.h"

#include <sqlite3.h>

#include <functional>

namespace testsupport {

// In place of a connection's busy time: at its first wait for a lock, work runs (what another
// program does exactly while a command waits) and says whether the lock was let go; a work that
// throws, and a second wait for the same lock, are a busy time run out.
struct Meanwhile {
    std::function<bool()> work;
    bool waited = false; // whether the connection waited for the lock at all

    void install(db::Connection& c) { sqlite3_busy_handler(c.handle(), &Meanwhile::wait, this); }

    static int wait(void* self, int waits)
    {
        auto& m = *static_cast<Meanwhile*>(self);
        if (waits > 0)
            return 0;
        m.waited = true;
        try {
            return m.work() ? 1 : 0;
        } catch (...) {
            return 0;
        }
    }
};

// The holder is a process of its own, told "waiting"; "released" takes the lock.
struct BusyTime : Meanwhile {
    explicit BusyTime(ChildProcess& holder)
        : Meanwhile{[&holder] {
              holder.tell("waiting");
              return holder.next() == "released";
          }}
    {
    }
};

} // namespace testsupport
