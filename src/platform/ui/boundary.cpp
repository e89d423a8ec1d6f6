#include "platform/ui/boundary.h"

#include "platform/vb/boxtexts.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"

#include <cstdio>

namespace ui {

QString boundaryText(std::exception_ptr p)
{
    // The same numbers and German descriptions as inside a procedure's error scope.
    return vb::ErrorScope::boxText(vb::kLaufzeitFehler + QStringLiteral(": "), vb::ErrorScope::toRtError(p));
}

void reportAtBoundary(const char* where, std::exception_ptr p) noexcept
{
    try {
        if (vb::ErrorScope::toRtError(p).endsCommand() && vb::command::endingShown())
            return;
        vb::MsgBox(boundaryText(p), vb::vbOKOnly | vb::vbExclamation, vb::kProgramTitle);
    } catch (...) {
        // The box itself failed (no memory, a scripted box ran out): the error output
        // is the last place the error can go; the program still must not end.
        std::fprintf(stderr, "TARNO: unhandled error in %s\n", where ? where : "?");
    }
}

} // namespace ui
