#include "platform/vb/commandline.h"

namespace vb {

CommandLine::CommandLine(int argc, char** argv) : qtArgv_{argc > 0 && argv[0] ? argv[0] : noName_, nullptr}
{
    // Decoded as Qt decodes its own arguments, so that each names the file it named.
    for (int i = 1; i < argc; ++i)
        arguments_ << QString::fromLocal8Bit(argv[i]);
}

} // namespace vb
