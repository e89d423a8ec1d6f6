#pragma once
// A tool of the build run as a program: its exit status (-1 when it did not end normally,
// such as by an abort) and its error output.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ToolOutcome {
    int exit;
    QString err;
};

// In the folder cwd (empty: the test's own) and the environment env (empty: the test's own).
inline ToolOutcome runTool(const QString& tool, const QStringList& args, const QString& cwd = QString(),
                           const QProcessEnvironment& env = QProcessEnvironment())
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(tool, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

} // namespace testsupport
