#pragma once
// What a call writes to the error output (file descriptor 2), caught in a temporary file.
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace testsupport {

inline QString errorOutput(const std::function<void()>& f)
{
    QTemporaryFile capture;
    if (!capture.open())
        return QStringLiteral("<no capture file>");
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    f();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    capture.seek(0);
    return QString::fromUtf8(capture.readAll());
}

} // namespace testsupport
