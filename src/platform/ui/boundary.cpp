#include "platform/ui/boundary.h"

#include "platform/boxtexts.h"
#include "platform/errorscope.h"
#include "platform/messages.h"

#include <cstdio>

namespace vb {

QString boundaryText(std::exception_ptr p)
{
    // The same numbers and German descriptions as inside a procedure's error scope.
    return ErrorScope::boxText(vb::kLaufzeitFehler + QStringLiteral(": "), ErrorScope::toRtError(p));
}

void reportAtBoundary(const char* where, std::exception_ptr p) noexcept
{
    try {
        MsgBox(boundaryText(p), vbOKOnly | vbExclamation, vb::kProgramTitle);
    } catch (...) {
        // The box itself failed (no memory, a scripted box ran out): the error output
        // is the last place the error can go; the program still must not end.
        std::fprintf(stderr, "TARNO: unhandled error in %s\n", where ? where : "?");
    }
}

} // namespace vb
