#pragma once
// A tool's command line. Its arguments are the tool's own: Qt sees the program's name alone,
// so that a file named like one of Qt's options ("-platform", "-style", "-qmljsdebugger=...")
// stays a file name and never starts, changes or ends anything of Qt's.
#include <QStringList>

namespace vb {

class CommandLine {
public:
    CommandLine(int argc, char** argv);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // The arguments after the program's name, as given.
    const QStringList& arguments() const { return arguments_; }
    // What the tool's Qt application is made with. Qt keeps them: the command line outlives it.
    int& qtArgc() { return qtArgc_; }
    char** qtArgv() { return qtArgv_; }

private:
    QStringList arguments_;
    int qtArgc_ = 1;
    char noName_[1] = {}; // the program's name when it was started without one
    char* qtArgv_[2];
};

} // namespace vb
