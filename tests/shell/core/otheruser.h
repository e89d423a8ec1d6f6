#pragma once
// Runs of another system user on one installation, as an office shares one: the user nobody,
// where the tests run as the superuser, in a process of its own.
#include "programrun.h"

#include "support/childprocess.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace shelltest {

using testsupport::ChildProcess;

inline void addUser(Installation& inst, const QString& user)
{
    db::Connection::open(inst.archiv())
        ->execute("INSERT INTO ADMIN (BENUTZER,PROG,PROJEKTSPFAD,PROJEKT,BEARBEITER) VALUES (?,'KAVELOR',?,'P-01','x')",
                  {vb::Variant(user.toUpper()), vb::Variant(inst.projects)});
}

// Every user may reach and write every folder and file of the installation, as a shared
// installation is set up.
inline void openToEveryUser(const Installation& inst)
{
    for (QDirIterator it(inst.root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString p = it.next();
        ::chmod(QFile::encodeName(p).constData(), QFileInfo(p).isDir() ? 0777 : 0666);
    }
    ::chmod(QFile::encodeName(inst.root).constData(), 0777);
}

// The exit code of a run of the user nobody that cannot reach the installation.
constexpr int kUnreachable = ChildProcess::kNoOtherUser - 1;

// A run of the user nobody (where this process is the superuser; else of this user) on the
// installation, in a process of its own: work gets it before its start. A box's lines go back
// joined by "|".
inline std::unique_ptr<ChildProcess> runOfNobody(Installation& inst, std::function<int(ChildProcess&, ProgramRun&)> work)
{
    return std::make_unique<ChildProcess>(
        [&inst, work](ChildProcess& p) {
            if (!QFileInfo(inst.projectDb()).isReadable())
                return kUnreachable;
            ProgramRun r(inst);
            r.env.userName = [] { return QStringLiteral("nobody"); };
            return work(p, r);
        },
        ChildProcess::As::Nobody);
}

inline QByteArray oneLine(const QString& box)
{
    return box.toUtf8().replace("\r\n", "|");
}

// Why a run of nobody that ended so did not try anything; empty when it did.
inline QString whyNotTried(int exit, const Installation& inst)
{
    if (exit == ChildProcess::kNoOtherUser)
        return QStringLiteral("the user nobody cannot be taken on here, and the superuser may write anywhere");
    if (exit == kUnreachable)
        return QStringLiteral("the user nobody cannot reach %1 (a temporary folder inside one only its owner "
                              "may enter)")
            .arg(inst.root);
    return QString();
}

} // namespace shelltest
