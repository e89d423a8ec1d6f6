#include "shell/core/userfolder.h"

#include "platform/vb/files.h"
#include "platform/vb/rterror.h"
#include "shell/core/runproperties.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace shell::core {

void makeUsersFolder(const QString& workingCopy)
{
    const QString users = vb::FileSystem::GetParentFolderName(vb::FileSystem::GetParentFolderName(workingCopy));
    const QByteArray name = QFile::encodeName(users);
    if (::mkdir(name.constData(), 0777) == 0) {
        // Each user makes a folder of their own in it, and none may remove or rename another's.
        if (::chmod(name.constData(), 01777) != 0)
            vb::raiseSystemError(errno, users);
    } else if (errno != EEXIST) {
        vb::raiseSystemError(errno, users, vb::err::PathNotFound);
    } else if (!vb::FileSystem::FolderExists(users)) {
        vb::raiseSystemError(ENOTDIR, users, vb::err::PathNotFound);
    }
}

QString folderFaultText(const vb::FolderFault& f, const QString& folder, int sprache)
{
    const bool en = sprache == 1;
    const bool entry = f.path != folder;
    const QString cause = f.error != 0 ? QString::fromLocal8Bit(std::strerror(f.error)) : QString();
    const QString who = vb::userOfId(f.owner);
    const QString me = vb::userOfId(::geteuid());
    QString what;
    switch (f.kind) {
    case vb::FolderFault::None:
        return QString();
    case vb::FolderFault::Replaced:
        return en ? QStringLiteral("The folder ") + f.path
                        + QStringLiteral(" of the working copy is no longer the one the program took at its start: it "
                                         "was renamed or replaced. Nothing is written into it; the working copy the "
                                         "program holds open can still be saved in the project. Please ask an "
                                         "administrator.")
                  : QStringLiteral("Der Ordner ") + f.path
                        + QStringLiteral(" der Arbeitskopie ist nicht mehr der, den das Programm beim Start übernommen "
                                         "hat: er wurde umbenannt oder ersetzt. Es wird nichts hineingeschrieben; die "
                                         "offene Arbeitskopie kann weiter im Projekt gespeichert werden. Bitte einen "
                                         "Administrator fragen.");
    case vb::FolderFault::System:
        return en ? QStringLiteral("The folder ") + f.path + QStringLiteral(" of the working copy cannot be made or opened (")
                        + cause + QStringLiteral(").")
                  : QStringLiteral("Der Ordner ") + f.path
                        + QStringLiteral(" der Arbeitskopie kann nicht angelegt oder geöffnet werden (") + cause
                        + QStringLiteral(").");
    case vb::FolderFault::Link:
        what = entry ? (en ? QStringLiteral("In the folder of the working copy, ") + f.path
                                 + QStringLiteral(" is a link to another file.")
                           : QStringLiteral("Im Ordner der Arbeitskopie ist ") + f.path
                                 + QStringLiteral(" ein Verweis auf eine andere Datei."))
                     : (en ? QStringLiteral("The folder ") + f.path
                                 + QStringLiteral(" of the working copy is a link, not a folder of its own.")
                           : QStringLiteral("Der Ordner ") + f.path
                                 + QStringLiteral(" der Arbeitskopie ist ein Verweis, kein eigener Ordner."));
        break;
    case vb::FolderFault::NotAFolder:
        what = en ? f.path + QStringLiteral(", where the folder of the working copy belongs, is not a folder.")
                  : f.path + QStringLiteral(", wo der Ordner der Arbeitskopie hingehört, ist kein Ordner.");
        break;
    case vb::FolderFault::OtherOwner:
        what = entry ? (en ? QStringLiteral("In the folder of the working copy, ") + f.path
                                 + QStringLiteral(" belongs to the user ") + who + QStringLiteral(", not to ") + me
                                 + QStringLiteral(".")
                           : QStringLiteral("Im Ordner der Arbeitskopie gehört ") + f.path
                                 + QStringLiteral(" dem Benutzer ") + who + QStringLiteral(", nicht ") + me
                                 + QStringLiteral("."))
                     : (en ? QStringLiteral("The folder ") + f.path
                                 + QStringLiteral(" of the working copy belongs to the user ") + who
                                 + QStringLiteral(", not to ") + me + QStringLiteral(".")
                           : QStringLiteral("Der Ordner ") + f.path
                                 + QStringLiteral(" der Arbeitskopie gehört dem Benutzer ") + who
                                 + QStringLiteral(", nicht ") + me + QStringLiteral("."));
        break;
    case vb::FolderFault::OpenToOthers:
        what = en ? QStringLiteral("Other users may read or write ") + f.path
                        + QStringLiteral(", and that cannot be changed (") + cause + QStringLiteral(").")
                  : QStringLiteral("Auch andere Benutzer dürfen ") + f.path
                        + QStringLiteral(" lesen oder schreiben, und das lässt sich nicht ändern (") + cause
                        + QStringLiteral(").");
        break;
    }
    const QString todo =
        entry ? (en ? QStringLiteral(" It is not taken. An administrator must remove it.")
                    : QStringLiteral(" Es wird nicht übernommen. Ein Administrator muss es entfernen."))
              : (en ? QStringLiteral(" The program reads and writes nothing there. An administrator must remove it.")
                    : QStringLiteral(" Das Programm liest und schreibt darin nichts. Ein Administrator muss ihn "
                                     "entfernen."));
    return what + todo;
}

void requireOwnFolder(const RunProperties& run)
{
    if (!run.folder)
        return;
    if (const vb::FolderFault f = run.folder->check())
        vb::raise(vb::err::PermissionDenied, folderFaultText(f, run.folder->path(), run.sprache));
}

} // namespace shell::core
