/*
 * Builds the run's names and paths from the Environment's callbacks and the session's project
 * fields; nothing is cached, so each result follows what these hold at the time of the call.
 */
#include "shell/core/runproperties.h"

#include "platform/vb/files.h"

namespace shell::core {

using vb::joinPath;

namespace {

QString parentOfProgramFolder(const Environment& env)
{
    return vb::FileSystem::GetParentFolderName(env.programFolder);
}

} // namespace

QString userName(const Environment& env)
{
    QString u;
    try {
        // An unset callback, an empty name and an exception all end in the same fallback, so
        // workingCopyFile always has a user folder to name.
        u = env.userName ? env.userName() : QString();
    } catch (...) {
        u.clear();
    }
    return u.isEmpty() ? QStringLiteral("UNBEK.") : u.toUpper();
}

QString sharedDatabaseFolder(const Environment& env)
{
    return env.databaseFolder ? env.databaseFolder() : QString();
}

QString workingCopyFile(const Environment& env)
{
    // No project appears in this path: switching projects leads to the same file.
    return joinPath(parentOfProgramFolder(env), QStringLiteral("BENUTZER"), userName(env),
                    kTitle + QStringLiteral(".mdb"));
}

QString projectDatabasePath(const store::Session& session)
{
    return projectDatabasePath(session.PROJEKTSPFAD, session.PROJEKT);
}

QString projectDatabasePath(const QString& projektsPfad, const QString& projekt)
{
    return joinPath(projektsPfad, projekt, kTitle + QStringLiteral(".mdb"));
}

QString frameProgramPath(const Environment& env)
{
    return joinPath(parentOfProgramFolder(env), kFrameProgram);
}

} // namespace shell::core
