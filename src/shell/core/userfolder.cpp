/*
 * Makes the folder above the users' working-copy folders and words the faults found in such a
 * folder, in English or German. requireOwnFolder has the run's folder checked and raises the text
 * that folderFaultText builds from the fault; makeUsersFolder needs only the path of the working
 * copy. In folderFaultText some kinds of fault return a finished text with advice of their own,
 * while the others fill one sentence and share the closing advice.
 */
#include "shell/core/userfolder.h"

#include "platform/vb/files.h"
#include "platform/vb/rterror.h"
#include "shell/core/runproperties.h"

#include <QFile>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace shell::core {

// A folder that is already there keeps its mode; only one made by this call gets 1777. An existing
// folder therefore counts as success, also when another run makes it at the same moment.
void makeUsersFolder(const QString& workingCopy)
{
    // Two steps up, from the file to the user's folder and on to the shared one:
    // /p/BENUTZER/u1/k.db gives /p/BENUTZER.
    const QString users = vb::FileSystem::GetParentFolderName(vb::FileSystem::GetParentFolderName(workingCopy));
    const QByteArray name = QFile::encodeName(users);
    // mkdir takes the umask off the mode: 0777 under umask 022 becomes 0755, in which other users
    // could make nothing. The chmod sets the full mode, with the sticky bit.
    if (::mkdir(name.constData(), 0777) == 0) {
        // Each user makes a folder of their own in it, and none may remove or rename another's.
        // A file system that keeps no modes refuses that; each user's own folder is judged then.
        static_cast<void>(::chmod(name.constData(), 01777));
    } else if (errno != EEXIST) {
        vb::raiseSystemError(errno, users, vb::err::PathNotFound);
    } else if (!vb::FileSystem::FolderExists(users)) {
        // mkdir answers EEXIST for a plain file of that name too. errno would then say only that
        // it exists, so ENOTDIR is given as the cause.
        vb::raiseSystemError(ENOTDIR, users, vb::err::PathNotFound);
    }
}

// The folder is the user's own; the path in the fault is either that folder or an entry in it, and
// the wording depends on which. Language 1 gives English, every other value German.
QString folderFaultText(const vb::FolderFault& f, const QString& folder, int sprache, bool copyOpen)
{
    const bool en = sprache == 1;
    // A plain text comparison, so both paths must be spelled alike: with /b/u1 as the folder,
    // /b/u1/k.db is an entry, but so would be /b/u1/ with its closing slash.
    const bool entry = f.path != folder;
    // " (cause)" where the system named one.
    const QString cause =
        f.error != 0 ? QStringLiteral(" (") + vb::systemReason(f.error) + QLatin1Char(')') : QString();
    // Looked up for every kind of fault, though only the text for another owner uses it.
    const QString who = vb::userOfId(f.owner);
    // The effective user, since the system judges access to files by that one and not by the user
    // who started the process.
    const QString me = vb::userOfId(::geteuid());
    // Filled by the kinds that leave the switch with break. The switch has no default: a new kind
    // without a case would show the closing advice alone.
    QString what;
    switch (f.kind) {
    case vb::FolderFault::None:
        return QString();
    // Returns without the advice to remove the folder, because the one now at this path is not the
    // one the run took.
    case vb::FolderFault::Replaced: {
        const QString head =
            en ? QStringLiteral("The folder ") + f.path
                     + QStringLiteral(" of the working copy is no longer the one the program took at its start: it "
                                      "was renamed or replaced. Nothing is written into it; ")
               : QStringLiteral("Der Ordner ") + f.path
                     + QStringLiteral(" der Arbeitskopie ist nicht mehr der, den das Programm beim Start übernommen "
                                      "hat: er wurde umbenannt oder ersetzt. Es wird nichts hineingeschrieben; ");
        // An open file stays usable when its folder is renamed, so a run that holds its copy open
        // can still save from it. Without an open copy there is nothing to save, and the text says
        // only that the project is untouched.
        const QString rest =
            copyOpen ? (en ? QStringLiteral("the working copy the program holds open can still be saved in the project. ")
                           : QStringLiteral("die offene Arbeitskopie kann weiter im Projekt gespeichert werden. "))
                     : (en ? QStringLiteral("the project stays as it is. ")
                           : QStringLiteral("das Projekt bleibt, wie es ist. "));
        return head + rest
             + (en ? QStringLiteral("Please ask an administrator.") : QStringLiteral("Bitte einen Administrator fragen."));
    }
    // The folder may not even exist here, so nothing is said about removing it; the cause in
    // brackets is the only hint.
    case vb::FolderFault::System:
        return en ? QStringLiteral("The folder ") + f.path + QStringLiteral(" of the working copy cannot be made or opened")
                        + cause + QStringLiteral(".")
                  : QStringLiteral("Der Ordner ") + f.path
                        + QStringLiteral(" der Arbeitskopie kann nicht angelegt oder geöffnet werden") + cause
                        + QStringLiteral(".");
    // Two cases share this text: an empty option means the file system keeps no modes at all, a
    // named one means the mount lacks that option. The advice is built for the current user: id
    // 1000 and a missing option o give "o,uid=1000,umask=077", and without an option
    // "uid=1000,umask=077". The umask takes every right from group and others.
    case vb::FolderFault::NoModes: {
        // Removing the folder cannot help: the next run makes it the same way.
        const QString users = vb::FileSystem::GetParentFolderName(folder);
        const QString uid = QString::number(::geteuid());
        // Where a mount option is missing, the disk keeps modes that nobody checks.
        const QString options = f.option.isEmpty() ? QString() : f.option + QLatin1Char(',');
        const QString why =
            f.option.isEmpty()
                ? (en ? QStringLiteral("the file system it lies on keeps no owner or access mode for each file")
                      : QStringLiteral("das Dateisystem, auf dem er liegt, führt keinen Besitzer und keine "
                                       "Zugriffsrechte je Datei"))
                : (en ? QStringLiteral("the file system it lies on is mounted for every user without the option ")
                            + f.option + QStringLiteral(", so the system checks no access mode of its files")
                      : QStringLiteral("das Dateisystem, auf dem er liegt, ist für alle Benutzer ohne die Option ")
                            + f.option + QStringLiteral(" eingehängt, so dass das System keine Zugriffsrechte "
                                                        "seiner Dateien prüft"));
        // Names the missing option in the sentence itself, before the example repeats it in the
        // list; empty when no option is missing.
        const QString with =
            f.option.isEmpty() ? QString()
                               : (en ? QStringLiteral(" with the option ") : QStringLiteral(" mit der Option ")) + f.option;
        return en ? QStringLiteral("The folder ") + folder + QStringLiteral(" of the working copy cannot be kept for ") + me
                        + QStringLiteral(" alone: ") + why + cause
                        + QStringLiteral(". The program reads and writes nothing there. An administrator can mount "
                                         "that disk")
                        + with + QStringLiteral(" for this one user (for example with the options ") + options
                        + QStringLiteral("uid=") + uid + QStringLiteral(",umask=077) or put the folder ") + users
                        + QStringLiteral(" on a disk that keeps access modes.")
                  : QStringLiteral("Der Ordner ") + folder + QStringLiteral(" der Arbeitskopie kann nicht für ") + me
                        + QStringLiteral(" allein gehalten werden: ") + why + cause
                        + QStringLiteral(". Das Programm liest und schreibt darin nichts. Ein Administrator kann "
                                         "diesen Datenträger")
                        + with + QStringLiteral(" für diesen einen Benutzer einhängen (etwa mit den Optionen ")
                        + options + QStringLiteral("uid=") + uid + QStringLiteral(",umask=077) oder den Ordner ")
                        + users + QStringLiteral(" auf einen Datenträger legen, der Zugriffsrechte führt.");
    }
    // Reading or writing through a link would reach a file or folder elsewhere, so it is refused
    // both as the folder and as an entry.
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
    // One wording serves the folder and its entries, as the path tells them apart. The cause says
    // why the mode could not be tightened.
    case vb::FolderFault::OpenToOthers:
        what = en ? QStringLiteral("Other users may read or write ") + f.path
                        + QStringLiteral(", and that cannot be changed") + cause + QStringLiteral(".")
                  : QStringLiteral("Auch andere Benutzer dürfen ") + f.path
                        + QStringLiteral(" lesen oder schreiben, und das lässt sich nicht ändern") + cause
                        + QStringLiteral(".");
        break;
    }
    // A bad entry is refused by itself; a bad folder rules out all reading and writing in it.
    const QString todo =
        entry ? (en ? QStringLiteral(" It is not taken. An administrator must remove it.")
                    : QStringLiteral(" Es wird nicht übernommen. Ein Administrator muss es entfernen."))
              : (en ? QStringLiteral(" The program reads and writes nothing there. An administrator must remove it.")
                    : QStringLiteral(" Das Programm liest und schreibt darin nichts. Ein Administrator muss ihn "
                                     "entfernen."));
    return what + todo;
}

// To be called directly before a write: the result holds only for the moment of the check. A run
// without a folder passes unchecked.
void requireOwnFolder(const RunProperties& run)
{
    if (!run.folder)
        return;
    // The path comes from the same folder object that made the fault, for the comparison in
    // folderFaultText. An open connection counts as an open working copy and selects the milder
    // text for a replaced folder.
    if (const vb::FolderFault f = run.folder->check())
        vb::raise(vb::err::PermissionDenied,
                  folderFaultText(f, run.folder->path(), run.sprache, static_cast<bool>(run.session.cnnX)));
}

} // namespace shell::core
