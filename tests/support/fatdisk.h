#pragma once
// A FAT file system through FUSE, as a USB stick or a share mounted without Unix permissions:
// every file shows the owner and mode the mount gives it, and a change of mode fails (ENOSYS).
// Or an exFAT one, through FUSE on a loop device, as a stick is mounted where the kernel has no
// exFAT of its own: every user may enter, and the modes the mount gives are checked.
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
    enum class Format { Fat, Exfat };

    // On the folder folder (there, empty), from a new image of 4 MB at image; options as
    // mount takes them ("umask=000").
    FatDisk(const QString& folder, const QString& image, const QString& options, Format format = Format::Fat)
        : folder_(folder)
    {
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0)
            why_ = QStringLiteral("only the superuser can mount a FUSE file system here");
        else if (format == Format::Fat)
            mountFat(image, options);
        else
            mountExfat(image, options);
        if (why_.isEmpty() && !isFuse())
            why_ = QStringLiteral("no FUSE file system is mounted on ") + folder;
        mounted_ = why_.isEmpty();
    }
    ~FatDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
        // One still in use is let go of as soon as the FUSE program ends.
        if (!loop_.isEmpty())
            run(find(QStringLiteral("losetup")), {QStringLiteral("-d"), loop_});
    }
    FatDisk(const FatDisk&) = delete;
    FatDisk& operator=(const FatDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return why_; }

private:
    void mountFat(const QString& image, const QString& options)
    {
        const QString mkfs = find(QStringLiteral("mkfs.vfat")), fuse = find(QStringLiteral("fusefat"));
        if (mkfs.isEmpty() || fuse.isEmpty())
            why_ = QStringLiteral("mkfs.vfat or fusefat is not installed");
        else if (run(mkfs, {QStringLiteral("-C"), image, QStringLiteral("4096")}) != 0)
            why_ = QStringLiteral("mkfs.vfat could not make ") + image;
        else if (run(fuse, {QStringLiteral("-o"), QStringLiteral("rw+,") + options, image, folder_}) != 0)
            why_ = QStringLiteral("fusefat could not mount ") + image;
    }
    void mountExfat(const QString& image, const QString& options)
    {
        const QString mkfs = find(QStringLiteral("mkfs.exfat")), fuse = find(QStringLiteral("mount.exfat-fuse")),
                      losetup = find(QStringLiteral("losetup"));
        if (mkfs.isEmpty() || fuse.isEmpty() || losetup.isEmpty()) {
            why_ = QStringLiteral("mkfs.exfat, mount.exfat-fuse or losetup is not installed");
            return;
        }
        QFile file(image);
        const bool made = file.open(QIODevice::WriteOnly) && file.resize(qint64(4) << 20);
        file.close();
        if (!made || run(mkfs, {image}) != 0) {
            why_ = QStringLiteral("mkfs.exfat could not make ") + image;
            return;
        }
        // exfat-fuse reads a block device only.
        QByteArray device;
        if (run(losetup, {QStringLiteral("-f"), QStringLiteral("--show"), image}, &device) != 0) {
            why_ = QStringLiteral("no loop device can be set up here");
            return;
        }
        loop_ = QString::fromLocal8Bit(device.trimmed());
        if (run(fuse, {QStringLiteral("-o"), options, loop_, folder_}) != 0)
            why_ = QStringLiteral("mount.exfat-fuse could not mount ") + image;
    }
    static QString find(const QString& program)
    {
        return QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                        QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    }
    // The exit code of program, and what it wrote where out is given.
    static int run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
    {
        QProcess p;
        if (!out)
            p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, args);
        const bool ended = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
        if (out)
            *out = p.readAllStandardOutput();
        return ended ? p.exitCode() : -1;
    }
    bool isFuse() const
    {
        struct statfs fs {};
        return ::statfs(QFile::encodeName(folder_).constData(), &fs) == 0 && fs.f_type == 0x65735546;
    }

    QString folder_;
    QString loop_; // the loop device an exFAT image is mounted from
    QString why_;
    bool mounted_ = false;
};

} // namespace testsupport
