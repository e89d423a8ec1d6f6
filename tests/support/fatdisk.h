#pragma once
// A FAT file system through FUSE, as a USB stick or a share mounted without Unix permissions:
// every file shows the owner and mode the mount gives it, and a change of mode fails (ENOSYS).
// Only the superuser mounts one here; whyNot() says why none was mounted.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/mount.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace testsupport {

class FatDisk {
public:
    // On the folder folder (there, empty), from a new image of 4 MB at image; options as
    // mount takes them ("umask=000").
    FatDisk(const QString& folder, const QString& image, const QString& options) : folder_(folder)
    {
        const QString mkfs = find(QStringLiteral("mkfs.vfat")), fuse = find(QStringLiteral("fusefat"));
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
            why_ = QStringLiteral("only the superuser can mount a FUSE file system here");
        else if (mkfs.isEmpty() || fuse.isEmpty())
            why_ = QStringLiteral("mkfs.vfat or fusefat is not installed");
        else if (quietly(mkfs, {QStringLiteral("-C"), image, QStringLiteral("4096")}) != 0)
            why_ = QStringLiteral("mkfs.vfat could not make ") + image;
        else if (quietly(fuse, {QStringLiteral("-o"), QStringLiteral("rw+,") + options, image, folder}) != 0 || !isFuse())
            why_ = QStringLiteral("fusefat could not mount ") + image;
        else
            mounted_ = true;
    }
    ~FatDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    FatDisk(const FatDisk&) = delete;
    FatDisk& operator=(const FatDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return why_; }

private:
    static QString find(const QString& program)
    {
        return QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                        QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    }
    static int quietly(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    bool isFuse() const
    {
        struct statfs fs {};
        return ::statfs(QFile::encodeName(folder_).constData(), &fs) == 0 && fs.f_type == 0x65735546;
    }

    QString folder_;
    QString why_;
    bool mounted_ = false;
};

} // namespace testsupport
