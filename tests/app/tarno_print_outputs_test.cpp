// What tarno-print refuses as output (anything but a regular file, two outputs of one name, an
// empty name) and what a run that fails or is killed leaves: every earlier PDF and picture
// byte for byte, and no part file past the next run; what it cannot tell is such a part file
// stays.
#include "platform/vb/partfile.h"
#include "pages/result/fixture.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/leftparts.h"
#include "support/pdfpages.h"
#include "support/nonregularfiles.h"
#include "support/toolrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using namespace resultpage::testing;
using testsupport::contents;
using testsupport::kindOf;
using testsupport::partFilesIn;

testsupport::ToolOutcome print(const QStringList& args)
{
    return testsupport::runTool(QStringLiteral(TARNO_PRINT), args);
}

bool everyLineNamesTheTool(const QString& err)
{
    const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return !lines.isEmpty() && std::all_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("tarno-print: "));
    });
}

// A computed beam and what an earlier run printed of it: report.pdf and screen/page-N.png.
class TarnoPrintOutputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        auto c = project(db);
        addBeam(*c, 1, Beam{});
        ASSERT_TRUE(computeActive(*c));
        c->close();
        const testsupport::ToolOutcome o = print({db, pdf, QStringLiteral("--screen"), screen});
        ASSERT_EQ(o.exit, 0) << o.err.toStdString();
        for (const QString& f : earlierFiles())
            earlier[f] = contents(f);
    }

    QStringList earlierFiles() const
    {
        return {pdf, screen + QStringLiteral("/page-1.png"), screen + QStringLiteral("/page-2.png")};
    }

    // The earlier files as they were, and no part file in any folder of folders.
    void expectEarlierFilesAndNoPartFile(const QStringList& folders) const
    {
        for (const auto& [file, bytes] : earlier)
            EXPECT_TRUE(contents(file) == bytes) << file.toStdString() << " changed";
        for (const QString& folder : QStringList{dir.path(), screen} + folders)
            EXPECT_EQ(partFilesIn(folder), QStringList()) << folder.toStdString();
    }

    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QString screen = dir.filePath(QStringLiteral("screen"));
    std::map<QString, QByteArray> earlier;
};

// An output that is there and is no regular file (a folder, a FIFO, a device, also behind a
// link), and a picture folder that is no folder, are refused before anything is drawn:
// status 1, a message naming it, and it stays as it was. (As the superuser, a device's
// folder is no obstacle: the refusal is all that keeps the device.) A link to a regular file
// is an output: the new file replaces the link, and the file it led to stays as it was.
TEST_F(TarnoPrintOutputs, AnythingButARegularFileIsRefused)
{
    const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QString fifo = path("fifo.pdf"), device = path("null"), folder = path("folder"), plain = path("plain.txt");
    const QString fifos = path("fifos"), fifoPicture = fifos + QStringLiteral("/page-2.png");
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(fifos));
    ASSERT_TRUE(testsupport::makeFifo(fifoPicture));
    testsupport::write(plain, "plain");
    const bool devices = testsupport::makeDevice(device);
    const QString deviceLink = path("device.pdf"), fifoLink = path("fifo-link.pdf");
    ASSERT_TRUE(QFile::link(device, deviceLink));
    ASSERT_TRUE(QFile::link(fifo, fifoLink));
    const QString screenArg = QStringLiteral("--screen");
    const auto refused = [](const QString& file, const char* why) {
        return QStringLiteral("tarno-print: cannot write ") + file + QStringLiteral(": ") + QString::fromLatin1(why);
    };
    const auto noFolder = [](const QString& file) {
        return QStringLiteral("tarno-print: cannot write the pictures into ") + file + QStringLiteral(": Not a directory");
    };

    struct Case {
        const char* what;
        QStringList args; // after the database
        QString named;    // what must stay as it was
        QString says;
        bool device;
    } cases[] = {
        {"a FIFO as the PDF", {fifo}, fifo, refused(fifo, "Not a regular file"), false},
        {"a link to a FIFO as the PDF", {fifoLink}, fifoLink, refused(fifoLink, "Not a regular file"), false},
        {"a device as the PDF", {device}, device, refused(device, "Not a regular file"), true},
        {"a link to a device as the PDF", {deviceLink}, deviceLink, refused(deviceLink, "Not a regular file"), true},
        {"a folder as the PDF", {folder}, folder, refused(folder, "Is a directory"), false},
        {"a FIFO as a picture", {pdf, screenArg, fifos}, fifoPicture, refused(fifoPicture, "Not a regular file"), false},
        {"a device as the picture folder", {pdf, screenArg, device}, device, noFolder(device), true},
        {"a link to a device as the picture folder", {pdf, screenArg, deviceLink}, deviceLink, noFolder(deviceLink), true},
        {"a FIFO as the picture folder", {pdf, screenArg, fifo}, fifo, noFolder(fifo), false},
        {"a file as the picture folder", {pdf, screenArg, plain}, plain, noFolder(plain), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.device && !devices) {
            std::fprintf(stderr, "not tried here (only the superuser makes devices): %s\n", c.what);
            continue;
        }
        const QString before = kindOf(c.named);
        ASSERT_FALSE(before.isEmpty());
        const testsupport::ToolOutcome o = print(QStringList{db} + c.args);
        EXPECT_EQ(o.exit, 1);
        EXPECT_TRUE(everyLineNamesTheTool(o.err)) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(c.says)) << o.err.toStdString();
        EXPECT_EQ(kindOf(c.named), before);
        expectEarlierFilesAndNoPartFile({fifos, folder});
    }
    EXPECT_EQ(contents(plain), QByteArray("plain"));

    const QString fileLink = path("file-link.pdf");
    ASSERT_TRUE(QFile::link(plain, fileLink));
    const testsupport::ToolOutcome o = print({db, fileLink});
    EXPECT_EQ(o.exit, 0) << o.err.toStdString();
    EXPECT_FALSE(QFileInfo(fileLink).isSymLink());
    EXPECT_EQ(testsupport::pdfPages(fileLink), 2);
    EXPECT_EQ(contents(plain), QByteArray("plain"));
}

// A run that fails, before or while it writes, changes no earlier PDF or picture: the PDF
// named as one of the pictures (each output has a name of its own), a PDF whose folder is not
// there, pictures on a full disk or in a folder nobody may write in, and a name that is empty.
// Every output waits in its own part file until all are written, and none is left.
TEST_F(TarnoPrintOutputs, AFailedRunChangesNoEarlierOutput)
{
    const QString full = dir.filePath(QStringLiteral("full")), readOnly = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(full));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // 200 kB: room for the earlier pictures, not for one more.
    testsupport::SmallDisk fullDisk(full, 200);
    testsupport::SmallDisk readOnlyDisk(readOnly, 1024);
    for (const QString& folder : {full, readOnly})
        for (const char* page : {"/page-1.png", "/page-2.png"})
            if (QFileInfo(folder).isDir())
                QFile::copy(screen + QLatin1String(page), folder + QLatin1String(page));
    const bool unwritable = readOnlyDisk.makeReadOnly();
    for (const QString& folder : {full, readOnly})
        for (const char* page : {"/page-1.png", "/page-2.png"})
            earlier[folder + QLatin1String(page)] = contents(folder + QLatin1String(page));

    const QString screenArg = QStringLiteral("--screen");
    const QString picture1 = screen + QStringLiteral("/page-1.png");
    const QString picture2 = dir.filePath(QStringLiteral("screen/../screen/page-2.png"));
    const QString missing = dir.filePath(QStringLiteral("missing/report.pdf"));
    struct Case {
        const char* what;
        QStringList args; // after the database
        QString says;
        bool skip;
    } cases[] = {
        {"the PDF named as picture 1", {picture1, screenArg, screen},
         QStringLiteral("tarno-print: cannot write ") + picture1 + QStringLiteral(": it is also the picture of page 1"), false},
        {"the PDF named as picture 2, spelt otherwise", {picture2, screenArg, screen},
         QStringLiteral("tarno-print: cannot write ") + picture2 + QStringLiteral(": it is also the picture of page 2"), false},
        {"a PDF whose folder is not there", {missing, screenArg, screen},
         QStringLiteral("cannot write ") + missing + QStringLiteral(": No such file or directory"), false},
        {"pictures on a full disk", {pdf, screenArg, full},
         QStringLiteral("cannot write ") + full + QStringLiteral("/page-1.png: No space left on device"),
         !fullDisk.mounted()},
        {"pictures in a folder nobody may write in", {pdf, screenArg, readOnly},
         QStringLiteral("cannot write ") + readOnly + QStringLiteral("/page-1.png: Read-only file system"), !unwritable},
        {"an empty name of the PDF", {QString(), screenArg, screen},
         QStringLiteral("tarno-print: the name of the output is empty"), false},
        {"an empty name of the picture folder", {pdf, screenArg, QString()},
         QStringLiteral("tarno-print: the name of the picture folder is empty"), false},
        {"no name of the picture folder", {pdf, screenArg},
         QStringLiteral("usage: tarno-print DATABASE OUT.pdf [--screen DIR]"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.skip) {
            std::fprintf(stderr, "not tried here (no file system of its own may be mounted): %s\n", c.what);
            continue;
        }
        const testsupport::ToolOutcome o = print(QStringList{db} + c.args);
        EXPECT_EQ(o.exit, 1);
        EXPECT_TRUE(o.err.contains(c.says)) << o.err.toStdString();
        expectEarlierFilesAndNoPartFile({full, readOnly});
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("--screen")));
}

// A run killed once all its outputs are written and before any is in place leaves the earlier
// files as they were, and its part files. The next run never takes them for its own (here
// they are spoilt meanwhile), puts its own outputs in place and removes them.
TEST_F(TarnoPrintOutputs, PartFilesOfAKilledRunAreNeverTakenAndGoAtTheNextRun)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNO_PRINT_PAUSE"), QStringLiteral("written"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TARNO_PRINT), {db, pdf, QStringLiteral("--screen"), screen});
    ASSERT_TRUE(p.waitForStarted());
    while (!p.canReadLine() && p.state() == QProcess::Running)
        p.waitForReadyRead(10000);
    ASSERT_EQ(p.readLine().trimmed(), QByteArray("written")) << p.readAllStandardError().toStdString();
    ::kill(pid_t(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    for (const auto& [file, bytes] : earlier) {
        EXPECT_TRUE(contents(file) == bytes) << file.toStdString() << " changed";
        const QStringList parts = vb::partFilesOf(file);
        ASSERT_EQ(parts.size(), 1) << file.toStdString();
        EXPECT_TRUE(QFileInfo(parts.front()).fileName().startsWith(QLatin1Char('.')));
        EXPECT_FALSE(contents(parts.front()).isEmpty());
        testsupport::write(parts.front(), "spoilt");
    }

    const testsupport::ToolOutcome o = print({db, pdf, QStringLiteral("--screen"), screen});
    EXPECT_EQ(o.exit, 0) << o.err.toStdString();
    EXPECT_EQ(testsupport::pdfPages(pdf), 2);
    for (const char* page : {"/page-1.png", "/page-2.png"})
        EXPECT_EQ(QImage(screen + QLatin1String(page)).size(), QSize(1600, 1000)) << page;
    EXPECT_EQ(partFilesIn(dir.path()), QStringList());
    EXPECT_EQ(partFilesIn(screen), QStringList());
}

// What a run cannot tell is a part file that a killed run left stays as it was, and the run
// prints: a file of such a name that no run made, a killed run's part file under a name no
// run writes (leading zeros), a folder, a link and a FIFO of such a name, and the part file
// of a print that goes on in another process namespace, where its process number, here one
// that has ended, says nothing. That print then puts its file in place.
TEST_F(TarnoPrintOutputs, WhatIsNoPartFileOfAKilledRunStays)
{
    const QString picture = screen + QStringLiteral("/page-1.png");
    const auto partName = [](const QString& target) {
        return testsupport::partFileName(target, testsupport::endedProcess());
    };
    std::unique_ptr<vb::PartFile> writing; // the print in another namespace
    struct Case {
        const char* what;
        std::function<QString()> make; // what must stay; empty when it could not be made
        QByteArray bytes;              // what it reads, where it is read
    } cases[] = {
        {"a file of such a name that no run made",
         [&] {
             const QString f = partName(pdf);
             testsupport::write(f, "mine");
             return f;
         },
         "mine"},
        {"a killed run's part file with leading zeros",
         [&] {
             const QString left = testsupport::leftPartFile(pdf, "half");
             QString zeros = left;
             zeros.replace(QRegularExpression(QStringLiteral("\\.(\\d+)-(\\d+)\\.part$")), QStringLiteral(".0\\1-0\\2.part"));
             return !left.isEmpty() && QFile::rename(left, zeros) ? zeros : QString();
         },
         "half"},
        {"a folder of such a name",
         [&] {
             const QString f = partName(pdf);
             return QDir().mkdir(f) ? f : QString();
         },
         QByteArray()},
        {"a link of such a name to a killed run's part file",
         [&] {
             const QString left = testsupport::leftPartFile(dir.filePath(QStringLiteral("other.pdf")), "half");
             const QString f = partName(pdf);
             return !left.isEmpty() && QFile::link(left, f) ? f : QString();
         },
         "half"},
        {"a FIFO of such a name beside a picture",
         [&] {
             const QString f = partName(picture);
             return testsupport::makeFifo(f) ? f : QString();
         },
         QByteArray()},
        {"the part file of a print that goes on",
         [&] {
             QString reason;
             writing = vb::PartFile::create(pdf, reason);
             if (!writing || writing->write("begun") != 5 || !writing->flush())
                 return QString();
             const QString f = partName(pdf);
             return QFile::rename(writing->fileName(), f) ? f : QString();
         },
         "begun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString left = c.make();
        ASSERT_FALSE(left.isEmpty());
        const QString before = testsupport::kindOf(left);
        const testsupport::ToolOutcome o = print({db, pdf, QStringLiteral("--screen"), screen});
        EXPECT_EQ(o.exit, 0) << o.err.toStdString();
        EXPECT_EQ(testsupport::pdfPages(pdf), 2);
        EXPECT_EQ(testsupport::kindOf(left), before);
        if (!c.bytes.isNull()) {
            EXPECT_EQ(contents(left), c.bytes);
        }
        if (writing) {
            ASSERT_TRUE(QFile::rename(left, writing->fileName()));
            writing->write(" and ended");
            EXPECT_EQ(writing->finish(), QString());
            EXPECT_EQ(writing->replaceTarget(), QString());
            EXPECT_EQ(contents(pdf), QByteArray("begun and ended"));
            writing.reset();
        }
    }
}

} // namespace
