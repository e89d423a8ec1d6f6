#include "platform/boundary.h"

#include "platform/errorscope.h"
#include "platform/messages.h"

#include <cstdio>

namespace vb {

QString boundaryText(std::exception_ptr p)
{
    const QString prefix = QStringLiteral("Laufzeit-Fehler: ");
    try {
        std::rethrow_exception(p);
    } catch (const RtError& e) {
        return ErrorScope::boxText(prefix, e);
    } catch (const std::exception& e) {
        return prefix + QStringLiteral("0\r\n") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        return prefix + QStringLiteral("0\r\n");
    }
}

void reportAtBoundary(const char* where, std::exception_ptr p) noexcept
{
    try {
        MsgBox(boundaryText(p), vbOKOnly | vbExclamation, QStringLiteral("TARNO"));
    } catch (...) {
        // The box itself failed (no memory, a scripted box ran out): the error output
        // is the last place the error can go; the program still must not end.
        std::fprintf(stderr, "TARNO: unhandled error in %s\n", where ? where : "?");
    }
}

} // namespace vb
