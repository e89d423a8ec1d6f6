#pragma once
// A folder of this user's alone inside a folder that every user shares (as /tmp): a real
// folder, not a link, owned by this user, that no other user may enter. Whatever another
// user put there under this user's name is refused and left exactly as it is, as ssh treats
// a key file others could have written. The folder stays open for as long as it is held, so
// that a folder renamed away and replaced by another one is told from it before each write.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>

namespace vb {

// What is wrong with a folder, or with an entry in it; the caller words the message.
struct FolderFault {
    enum Kind {
        None,
        Link,         // a symbolic link, dangling or not
        NotAFolder,   // a file, a FIFO ... where a folder belongs
        OtherOwner,   // owned by another user (owner)
        OpenToOthers, // others may enter it, and it cannot be narrowed (error, where given)
        NoModes,      // its file system keeps no owner or mode per file, or checks none (error, option)
        Replaced,     // not the folder taken: renamed away, and perhaps another in its place
        System,       // the system refused (error)
    };
    Kind kind = None;
    QString path;  // what is wrong
    uid_t owner = 0;
    int error = 0; // errno, where the system gave one
    QString option{}; // the mount option without which no mode is checked, where that is what lacks

    explicit operator bool() const { return kind != None; }
};

// How the files of one mounted file system keep an owner and a mode.
enum class MountModes {
    Kept,      // each file its own, and the system checks them
    ByMount,   // one owner and mode for every file, given when it was mounted (FAT, exFAT ...)
    Unchecked, // FUSE that lets every user in and checks no mode (allow_other without default_permissions)
};

// How the mount of the file system with the device number device keeps them, from the text of
// /proc/self/mountinfo; Kept where no line names that device.
MountModes mountModes(const QByteArray& mountinfo, dev_t device);

// Changes the mode of the entry name of the folder open at fd (of that folder itself where
// name is null): 0 or the system's error number. A file system without Unix modes refuses
// (ENOSYS, EPERM) or ignores it; tests stand in for one.
using ChangeMode = std::function<int(int fd, const char* name, mode_t mode)>;
int changeModeOnDisk(int fd, const char* name, mode_t mode);

// Takes from that entry, as found (st), every permission bit outside keep. 0 when it gives
// others (group and the rest) nothing afterwards, also where it gave them nothing already and
// the file system refuses modes; else the system's error number, or kModeIgnored where the
// change went through and others kept their bits.
constexpr int kModeIgnored = -1;
int narrowMode(int fd, const char* name, const struct stat& st, mode_t keep, const ChangeMode& change);

// The login name of a user id, else the number.
QString userOfId(uid_t id);

class OwnFolder {
public:
    // Takes the folder at path: makes it with mode 700 where nothing is there, narrows one of
    // this user's with wider modes to 700, and refuses anything else without touching it.
    // The folder above must be there. Null, with the fault, when refused.
    static std::unique_ptr<OwnFolder> take(const QString& path, FolderFault& fault,
                                           ChangeMode change = changeModeOnDisk);
    ~OwnFolder();
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    const QString& path() const { return path_; }

    // Whether the path still names the folder taken, still this user's alone. One its user
    // opened to others meanwhile is narrowed again, and what is in it checked as at the start.
    FolderFault check();

    // The first entry in the folder, or in a folder in it, that is not this user's own: a
    // link, or anything another user owns. Found entries of this user's are narrowed so that
    // no other user may read them (files 600, folders 700). None when all are.
    FolderFault foreignEntry() const;

private:
    OwnFolder(QString path, int fd, ChangeMode change);
    QString path_;
    int fd_ = -1;
    ChangeMode change_;
};

} // namespace vb
