// A folder of the user's alone in a folder all users share: what is taken, what is refused
// and left as it is, and a folder renamed away while it is held.
#include "platform/vb/ownfolder.h"
#include "support/filebytes.h"

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using vb::FolderFault;
using vb::OwnFolder;

namespace {

QByteArray name(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

TEST(OwnFolder, ATakenFolderIsTheUsersAloneAndAnythingElseIsRefusedUntouched)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::function<void(const QString& path)> arrange;
        FolderFault::Kind fault;
        unsigned modeAfter; // of what is at the path afterwards (a link itself)
    } cases[] = {
        {"nothing there yet", [](const QString&) {}, FolderFault::None, 0700},
        {"the user's own, open to others",
         [](const QString& p) {
             QDir().mkpath(p);
             ::chmod(name(p).constData(), 0777);
         },
         FolderFault::None, 0700},
        {"a link to a folder",
         [](const QString& p) {
             QDir().mkpath(p + ".ziel");
             QFile::link(p + ".ziel", p);
         },
         FolderFault::Link, 0777},
        {"a dangling link", [](const QString& p) { QFile::link(p + ".nirgends", p); }, FolderFault::Link, 0777},
        {"a file",
         [](const QString& p) {
             testsupport::write(p, "x");
             ::chmod(name(p).constData(), 0644);
         },
         FolderFault::NotAFolder, 0644},
        {"another user's",
         [](const QString& p) {
             QDir().mkpath(p);
             ::chmod(name(p).constData(), 0777);
             ::chown(name(p).constData(), 65534, 65534);
         },
         FolderFault::OtherOwner, 0777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault == FolderFault::OtherOwner && !root)
            continue; // only the superuser gives a folder away
        QTemporaryDir shared;
        const QString path = shared.path() + "/ANNA";
        c.arrange(path);
        FolderFault fault;
        const std::unique_ptr<OwnFolder> folder = OwnFolder::take(path, fault);
        EXPECT_EQ(fault.kind, c.fault);
        EXPECT_EQ(folder != nullptr, c.fault == FolderFault::None);
        EXPECT_EQ(testsupport::modeOf(path), c.modeAfter);
        if (c.fault == FolderFault::OtherOwner) {
            EXPECT_EQ(fault.owner, 65534u);
        }
        if (folder) {
            EXPECT_FALSE(folder->check());
        }
    }
}

// Links and another user's files in the folder are named; this user's are narrowed.
TEST(OwnFolder, AnEntryThatIsNotTheUsersOwnIsNamed)
{
    QTemporaryDir shared;
    const QString path = shared.path() + "/ANNA";
    FolderFault fault;
    const std::unique_ptr<OwnFolder> folder = OwnFolder::take(path, fault);
    ASSERT_TRUE(folder);
    testsupport::write(path + "/TARNO.mdb", "x");
    ::chmod(name(path + "/TARNO.mdb").constData(), 0644);
    QDir().mkpath(path + "/TARNO P 2026-12-14 10.00.kopie");
    testsupport::write(path + "/TARNO P 2026-12-14 10.00.kopie/TARNO.mdb", "y");
    ::chmod(name(path + "/TARNO P 2026-12-14 10.00.kopie/TARNO.mdb").constData(), 0666);
    EXPECT_FALSE(folder->foreignEntry());
    EXPECT_EQ(testsupport::modeOf(path + "/TARNO.mdb"), 0600u);
    EXPECT_EQ(testsupport::modeOf(path + "/TARNO P 2026-12-14 10.00.kopie"), 0700u);
    EXPECT_EQ(testsupport::modeOf(path + "/TARNO P 2026-12-14 10.00.kopie/TARNO.mdb"), 0600u);

    // A second name of another folder's file is as much a link as a symbolic one.
    testsupport::write(shared.path() + "/fremd", "z");
    ASSERT_EQ(::link(name(shared.path() + "/fremd").constData(), name(path + "/TARNO.mdb.project").constData()), 0);
    fault = folder->foreignEntry();
    EXPECT_EQ(fault.kind, FolderFault::Link);
    EXPECT_EQ(fault.path, path + "/TARNO.mdb.project");
    QFile::remove(path + "/TARNO.mdb.project");
    QFile::link(shared.path() + "/fremd", path + "/TARNO.mdb-journal");
    EXPECT_EQ(folder->foreignEntry().kind, FolderFault::Link);
}

// Renamed away, with or without another folder in its place: no longer the folder taken.
TEST(OwnFolder, AFolderRenamedAwayWhileHeldIsNoLongerIt)
{
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another folder in its place" : "nothing in its place");
        QTemporaryDir shared;
        const QString path = shared.path() + "/ANNA";
        FolderFault fault;
        const std::unique_ptr<OwnFolder> folder = OwnFolder::take(path, fault);
        ASSERT_TRUE(folder);
        ASSERT_EQ(::rename(name(path).constData(), name(path + ".weg").constData()), 0);
        if (another)
            ::mkdir(name(path).constData(), 0700);
        EXPECT_EQ(folder->check().kind, FolderFault::Replaced);
        // Put back, it is the one taken again.
        ::rmdir(name(path).constData());
        ASSERT_EQ(::rename(name(path + ".weg").constData(), name(path).constData()), 0);
        EXPECT_FALSE(folder->check());
    }
}

// A file system without Unix modes refuses a change of mode (ENOSYS on FAT, EPERM on some
// shares) or takes it and changes nothing (exFAT). A folder or file that gives others nothing
// already is taken all the same; one open to others is refused, and said to lie on such a file
// system where the refusal says so.
TEST(OwnFolder, AFileSystemThatRefusesModesTakesWhatIsPrivateAlready)
{
    const vb::ChangeMode refusing[] = {
        [](int, const char*, mode_t) { return ENOSYS; },
        [](int, const char*, mode_t) { return EPERM; },
        [](int, const char*, mode_t) { return 0; }, // taken, and nothing changes
    };
    struct Case {
        const char* name;
        unsigned folderMode, fileMode;
        int change; // of refusing
        FolderFault::Kind fault;
        int error;
        bool entry; // the fault names the file in the folder
    } cases[] = {
        {"private already, ENOSYS", 0700, 0600, 0, FolderFault::None, 0, false},
        {"private already, EPERM", 0700, 0700, 1, FolderFault::None, 0, false},
        {"private already, ignored", 0700, 0600, 2, FolderFault::None, 0, false},
        {"an open folder, ENOSYS", 0755, 0600, 0, FolderFault::NoModes, ENOSYS, false},
        {"an open folder, ignored", 0777, 0600, 2, FolderFault::NoModes, 0, false},
        // This file system keeps modes: EPERM is a refusal of its own.
        {"an open folder, EPERM", 0755, 0600, 1, FolderFault::OpenToOthers, EPERM, false},
        {"an open file, ENOSYS", 0700, 0644, 0, FolderFault::NoModes, ENOSYS, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir shared;
        const QString path = shared.path() + "/ANNA";
        ASSERT_TRUE(QDir().mkpath(path));
        testsupport::write(path + "/TARNO.mdb", "x");
        ::chmod(name(path + "/TARNO.mdb").constData(), c.fileMode);
        ::chmod(name(path).constData(), c.folderMode);
        FolderFault fault;
        std::unique_ptr<OwnFolder> folder = OwnFolder::take(path, fault, refusing[c.change]);
        if (folder)
            fault = folder->foreignEntry();
        EXPECT_EQ(fault.kind, c.fault);
        EXPECT_EQ(fault.error, c.error);
        if (c.fault != FolderFault::None) {
            EXPECT_EQ(fault.path, c.entry ? path + "/TARNO.mdb" : path);
        }
        EXPECT_EQ(testsupport::modeOf(path), c.folderMode);
    }
}

// Opened to others by its user while it is held: the next check narrows it again.
TEST(OwnFolder, AFolderItsUserOpenedWhileHeldIsNarrowedAgain)
{
    QTemporaryDir shared;
    const QString path = shared.path() + "/ANNA";
    FolderFault fault;
    const std::unique_ptr<OwnFolder> folder = OwnFolder::take(path, fault);
    ASSERT_TRUE(folder);
    testsupport::write(path + "/TARNO.mdb", "x");
    ::chmod(name(path + "/TARNO.mdb").constData(), 0600);
    ::chmod(name(path).constData(), 0777);
    // Meanwhile another program of the user's left a file others may read.
    testsupport::write(path + "/TARNO.mdb.project", "P\n");
    ::chmod(name(path + "/TARNO.mdb.project").constData(), 0666);
    EXPECT_FALSE(folder->check());
    EXPECT_EQ(testsupport::modeOf(path), 0700u);
    EXPECT_EQ(testsupport::modeOf(path + "/TARNO.mdb.project"), 0600u);
}

// How a mount keeps owners and modes, read from its line of /proc/self/mountinfo: the line of
// the device asked for, by its type and the file system's options after " - ".
TEST(OwnFolder, AMountIsJudgedByItsTypeAndOptions)
{
    using vb::MountModes;
    // Lines of other devices around it, one of them with a device number that begins alike.
    const QByteArray around = "22 1 0:4 / /mnt/other rw - fuse.sshfs host: rw,user_id=0,group_id=0,allow_other\n"
                              "23 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    struct Case {
        const char* name;
        const char* line; // of device 0:40
        MountModes modes;
    } cases[] = {
        {"ext4", "40 1 0:40 / /home rw,relatime shared:2 - ext4 /dev/sdb1 rw", MountModes::Kept},
        {"tmpfs", "40 1 0:40 / /tmp rw - tmpfs tmpfs rw,mode=1777", MountModes::Kept},
        {"vfat", "40 1 0:40 / /media/stick rw - vfat /dev/sdc1 rw,uid=1000,fmask=0022,dmask=0022", MountModes::ByMount},
        {"msdos", "40 1 0:40 / /media/stick rw - msdos /dev/sdc1 rw,uid=1000", MountModes::ByMount},
        {"exfat", "40 1 0:40 / /media/stick rw - exfat /dev/sdc1 rw,uid=1000,fmask=0022", MountModes::ByMount},
        {"exfat-fuse",
         "40 1 0:40 / /media/stick rw,nosuid master:3 - fuseblk /dev/sdc1 "
         "rw,user_id=0,group_id=0,default_permissions,allow_other,blksize=4096",
         MountModes::ByMount},
        {"fusefat for its user alone", "40 1 0:40 / /mnt/fat rw - fuse.fusefat fusefat rw,user_id=0,group_id=0",
         MountModes::ByMount},
        {"fusefat for everyone, checked",
         "40 1 0:40 / /mnt/fat rw - fuse.fusefat fusefat rw,user_id=0,group_id=0,allow_other,default_permissions",
         MountModes::ByMount},
        {"fusefat for everyone, unchecked",
         "40 1 0:40 / /mnt/fat rw - fuse.fusefat fusefat rw,user_id=0,group_id=0,allow_other", MountModes::Unchecked},
        {"NTFS for everyone, unchecked", "40 1 0:40 / /mnt/win rw - fuseblk /dev/sdd1 rw,user_id=0,allow_other,blksize=4096",
         MountModes::Unchecked},
        {"sshfs for its user alone", "40 1 0:40 / /mnt/net rw - fuse.sshfs host: rw,user_id=1000,group_id=1000",
         MountModes::Kept},
        {"sshfs for everyone, checked",
         "40 1 0:40 / /mnt/net rw - fuse.sshfs host: rw,user_id=0,group_id=0,default_permissions,allow_other",
         MountModes::Kept},
        {"FUSE without a type of its own, unchecked", "40 1 0:40 / /mnt/x rw - fuse x rw,user_id=0,allow_other",
         MountModes::Unchecked},
        // Names in the mount point or the source are no options.
        {"option names in the paths",
         "40 1 0:40 / /mnt/default_permissions rw - fuse.sshfs default_permissions rw,user_id=0,allow_other",
         MountModes::Unchecked},
        {"a type name in the paths", "40 1 0:40 / /mnt/vfat rw shared:4 - ext4 vfat rw", MountModes::Kept},
        {"another device only", "40 1 0:41 / /mnt/fat rw - vfat /dev/sdc1 rw", MountModes::Kept},
        {"a cut line", "40 1 0:40 / /mnt/fat rw - vfat", MountModes::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vb::mountModes(around + c.line + "\n", makedev(0, 40)), c.modes);
    }
    EXPECT_EQ(vb::mountModes(around, makedev(0, 4)), MountModes::Unchecked);
}
