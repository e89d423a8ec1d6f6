#pragma once
// A tool of the build run as a program: its exit status (-1 when it did not end normally,
// such as by an abort) and its error output.
#include "support/childprocess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <unistd.h>

namespace testsupport {

struct ToolOutcome {
    int exit;
    QString err;
};

// In the folder cwd (empty: the test's own) and the environment env (empty: the test's own).
// As Nobody, the tool runs as the user nobody where this process is the superuser, for whom
// file permissions do not hold; exit is ChildProcess::kNoOtherUser where nobody cannot be
// taken on.
inline ToolOutcome runTool(const QString& tool, const QStringList& args, const QString& cwd = QString(),
                           const QProcessEnvironment& env = QProcessEnvironment(),
                           ChildProcess::As as = ChildProcess::As::ThisUser)
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    if (as == ChildProcess::As::Nobody && ::geteuid() == 0)
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(ChildProcess::kNoOtherUser);
        });
    p.start(tool, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

} // namespace testsupport
