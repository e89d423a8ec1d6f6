#pragma once
// Another program that writes to a database at once, without waiting for a lock: in a command
// of its own, so that a lock it meets ends nothing of the test's.
#include "platform/db/connection.h"
#include "platform/vb/command.h"

#include <QString>
#include <optional>

namespace testsupport {

// The error that refused sql on the database at path, or none when it was written.
inline std::optional<vb::RtError> writeAtOnce(const QString& path, const QString& sql)
{
    vb::CommandScope otherProgram;
    auto other = db::Connection::open(path);
    other->setBusyTimeout(0);
    try {
        other->execute(sql);
    } catch (const vb::RtError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace testsupport
