// The page infrastructure: the registry of loaded pages, the pages' key table and the
// program's printer.
#include "pages/fakepage.h"
#include "pages/host.h"
#include "pages/keys.h"
#include "platform/vb/partfile.h"
#include "pages/page.h"
#include "pages/printer.h"
#include "pages/registry.h"
#include "platform/surface/surface.h"
#include "platform/vb/rterror.h"
#include "support/fulldisk.h"
#include "support/filebytes.h"
#include "support/leftparts.h"
#include "support/nonregularfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using testsupport::write;

using pagestest::FakePage;

// Lookup goes by page number, whatever order pages were added in. A page destroyed without
// remove() must also drop out, or the registry would hand back a pointer to a dead window.
TEST(PageRegistry, FindsLoadedPagesByNumberInPageOrderAndForgetsDeletedWindows)
{
    pages::PageRegistry r;
    // Page 2 is added before page 1, so the order checked in pages() can only come from sorting by
    // number, not from the order of the add calls.
    auto result = std::make_unique<FakePage>(2);
    auto input = std::make_unique<FakePage>(1);
    r.add(*result);
    r.add(*input);
    r.add(*result); // twice is once
    EXPECT_EQ(r.page(1), input.get());
    EXPECT_EQ(r.page(2), result.get());
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_EQ(r.pages()[0], input.get());
    EXPECT_EQ(r.pages()[1], result.get());

    r.remove(*result);
    EXPECT_EQ(r.page(2), nullptr);
    // Only page 1 is destroyed here; page 2 is still alive. So empty() below holds only if
    // remove() dropped the one and the destruction dropped the other.
    input.reset(); // deleted without remove
    EXPECT_EQ(r.page(1), nullptr);
    EXPECT_TRUE(r.empty());
}

// The outcome depends on the key, the shift bits and the page key passed as third argument; the
// same key can mean something on one page and nothing on another.
TEST(PageKeys, TableOfTheResultPage)
{
    using K = pages::KeyCommand;
    // An extra shift bit does not hide a command: 'P' with 3 gives panel 11 just as with 2, and
    // 'Q' with 6 quits just as with 4. The needed bit must be there, though: 'Q' with 2 and 'S'
    // with 4 give None.
    struct Case {
        int key, shift;
        K::Kind kind;
        // Stays 0 in the rows whose kind is not Panel, so the panel check also shows that no stale
        // panel number comes along with Quit, OtherPage or None.
        int panel;
    } cases[] = {
        {27, 0, K::Panel, 15}, {27, 2, K::Panel, 15}, {'S', 2, K::Panel, 10}, {'P', 2, K::Panel, 11},
        {'C', 2, K::Panel, 12}, {'W', 2, K::Panel, 13}, {'A', 2, K::Panel, 14}, {'P', 3, K::Panel, 11},
        {'Q', 4, K::Quit, 0},  {'Q', 6, K::Quit, 0},   {'Q', 2, K::None, 0},   {'P', 0, K::None, 0},
        {'S', 4, K::None, 0},  {34, 0, K::OtherPage, 0}, {34, 1, K::OtherPage, 0}, {33, 0, K::None, 0},
    };
    for (const Case& c : cases) {
        const K k = pages::pageKeyCommand(c.key, c.shift, pages::kKeyPageDown);
        EXPECT_EQ(k.kind, c.kind) << c.key << " shift " << c.shift;
        EXPECT_EQ(k.panel, c.panel) << c.key << " shift " << c.shift;
    }
    // The input graphics page's page key is PageUp.
    EXPECT_EQ(pages::pageKeyCommand(33, 0, pages::kKeyPageUp).kind, K::OtherPage);
    // Key 34 turned the page in the table above. With PageUp as the page key it must do nothing,
    // which shows that the argument decides and not a fixed key.
    EXPECT_EQ(pages::pageKeyCommand(34, 0, pages::kKeyPageUp).kind, K::None);
}

// Counts the page objects by searching the raw PDF text, so it relies on the page dictionaries
// being stored uncompressed. A file that cannot be opened gives -1, which keeps it apart from a
// PDF with 0 pages.
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so binary streams inside the PDF cannot upset
    // the decoding.
    const QString text = QString::fromLatin1(f.readAll());
    // The [^s] keeps the page tree node, /Type /Pages, out of the count; without it a one-page
    // document would count as 2.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Asking for the surface is what opens the document, so for a bad target the printer error can
// come out of this helper before the line is drawn.
void drawSomething(pages::Printer& p)
{
    surface::OutputSurface& s = p.surface();
    s.setScaleMode(surface::smMillimeters);
    s.line(10, 10, 100, 100);
}

TEST(Printer, WritesThePdfOnlyWhenTheDocumentEnds)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    pages::Printer p;
    p.setPdfFile(pdf);
    drawSomething(p);
    // The drawing is done but the document is still open, so nothing may stand under the final
    // name yet.
    EXPECT_FALSE(QFile::exists(pdf));
    p.EndDoc();
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(p.sheets(), 1);
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
}

TEST(Printer, KillDocLeavesNoFileAndAnOlderFileUntouched)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    pages::Printer p;
    p.setPdfFile(pdf);
    drawSomething(p);
    p.KillDoc();
    EXPECT_FALSE(QFile::exists(pdf));
    // Lists the whole folder instead of checking one name, so a leftover part file is caught
    // whatever it is called.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The same printer is used again after KillDoc without setting the target anew: aborting a
    // document must leave the printer ready for the next one.
    drawSomething(p);
    p.KillDoc();
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

// Within a job EndDoc only closes a sheet; the file appears at endJob, with all sheets in it. One
// KillDoc spoils the whole job, wherever in the job it comes.
TEST(Printer, AJobMakesOneDocumentOfTheSheets)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    pages::Printer p;
    p.setPdfFile(pdf);
    p.beginJob();
    drawSomething(p);
    p.EndDoc();
    // One sheet is complete here, but the job is still open, so the file must not exist yet.
    EXPECT_FALSE(QFile::exists(pdf));
    drawSomething(p);
    p.EndDoc();
    EXPECT_TRUE(p.endJob());
    EXPECT_EQ(pdfPages(pdf), 2);
    EXPECT_EQ(p.sheets(), 2);

    // An aborted sheet aborts the job.
    const QString aborted = dir.filePath(QStringLiteral("aborted.pdf"));
    p.setPdfFile(aborted);
    p.beginJob();
    drawSomething(p);
    p.EndDoc();
    drawSomething(p);
    p.KillDoc();
    EXPECT_FALSE(p.endJob());
    EXPECT_FALSE(QFile::exists(aborted));

    // So does one before the last: the sheets after it make no report either.
    p.setPdfFile(aborted);
    p.beginJob();
    drawSomething(p);
    p.KillDoc();
    drawSomething(p);
    // This sheet ends normally, yet it must not revive the job that the KillDoc before it aborted.
    p.EndDoc();
    EXPECT_FALSE(p.endJob());
    EXPECT_FALSE(p.failed()); // aborted, not failed
    // Only the first job's report is left: neither aborted job may leave a PDF or a part file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
}

// The marker for a file that cannot be opened differs from the texts the tests write, so a
// vanished file fails the comparison instead of passing as an empty one.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// A target that cannot be opened raises the printer error at the first drawing; one whose
// writing fails ends the job with false. Either way failed() says so, no part file is left
// and an older file of that name keeps its contents.
TEST(Printer, ATargetThatCannotBeWrittenLeavesNothingAndIsReported)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.pdf")), device = dir.filePath(QStringLiteral("null.pdf"));
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    // Creating the device can fail for lack of rights; its case is then skipped, and the last
    // check of the test allows for it.
    const bool devices = testsupport::makeDevice(device);
    struct Case {
        const char* what;
        QString target;
        rlim_t limit; // 0: no limit
        bool job;
        // Whether an error is expected out of the drawing or EndDoc. The same full disk raises for
        // a single document, but inside a job it shows only in the result of endJob().
        bool raises;
    } cases[] = {
        {"a folder as the file", folder, 0, true, true},
        {"a FIFO as the file", fifo, 0, true, true},
        {"a device as the file", device, 0, false, true},
        {"a missing folder", dir.filePath(QStringLiteral("missing/a.pdf")), 0, true, true},
        {"a full disk, in a job", full, 200, true, false},
        {"a full disk, one document", full, 200, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target == device && !devices) {
            std::fprintf(stderr, "not tried here (only the superuser makes devices): %s\n", c.what);
            continue;
        }
        const QFileInfo target(c.target);
        // True only where an ordinary file can stand: full.pdf qualifies, while the folder, the
        // FIFO, the device and the missing folder do not. Writing "old" into a FIFO without a
        // reader could block the test.
        const bool older = target.dir().exists() && (!target.exists() || target.isFile());
        if (older)
            write(c.target, "old");
        pages::Printer p;
        p.setPdfFile(c.target);
        bool raised = false;
        {
            // Belongs to the inner block, so it is gone before the checks below and before the
            // next case writes its older file.
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.limit > 0)
                limit.emplace(c.limit);
            if (c.job)
                p.beginJob();
            try {
                drawSomething(p);
                p.EndDoc();
                drawSomething(p);
                p.EndDoc();
            } catch (const vb::RtError& e) {
                raised = true;
                EXPECT_EQ(e.number(), vb::err::PrinterError);
                EXPECT_TRUE(e.description().contains(c.target)) << e.description().toStdString();
            }
            if (c.job) {
                // The job is closed even when the drawing raised, and it must still report false
                // then.
                EXPECT_FALSE(p.endJob());
            }
        }
        EXPECT_EQ(raised, c.raises);
        EXPECT_TRUE(p.failed());
        EXPECT_FALSE(p.printing());
        EXPECT_EQ(vb::partFilesOf(c.target), QStringList());
        if (older) {
            EXPECT_EQ(contents(c.target), QByteArray("old"));
        }
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    // Holds in both situations: a device that was made must still be one and not a regular file,
    // and where none was made, "exists" is false just as devices is.
    EXPECT_EQ(QFileInfo(device).exists() && !QFileInfo(device).isFile(), devices);
}

// A part file that a killed run left goes; a link of that name stays, and leads the writing
// nowhere else.
TEST(Printer, APartFileLeftBehindGoesAndIsNotFollowed)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    write(other, "keep");
    struct Case {
        const char* what;
        bool link;
    } cases[] = {{"a half file", false}, {"a link to another file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the PDF of the previous round, so the page count below can only come from this
        // round's document.
        QFile::remove(pdf);
        QString left;
        if (c.link) {
            // The name carries an ended process, as the part file of a killed run would, so the
            // printer has to recognise it as a leftover and still leave it alone because it is a
            // link.
            left = testsupport::partFileName(pdf, testsupport::endedProcess());
            ASSERT_TRUE(QFile::link(other, left));
        } else {
            left = testsupport::leftPartFile(pdf, "%PDF-1.4 half");
            ASSERT_FALSE(left.isEmpty());
        }
        pages::Printer p;
        p.setPdfFile(pdf);
        drawSomething(p);
        p.EndDoc();
        EXPECT_FALSE(p.failed());
        EXPECT_EQ(pdfPages(pdf), 1);
        EXPECT_EQ(vb::partFilesOf(pdf), c.link ? QStringList{left} : QStringList());
        EXPECT_EQ(contents(other), QByteArray("keep"));
    }
}

// A job left by an error is no report: nothing of it is written.
TEST(Printer, AJobLeftByAnErrorWritesNothing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    try {
        // The printer lives inside the try block, so the exception destroys it with the job open
        // and the second sheet unfinished. Its destructor has to throw the work away before the
        // folder is checked.
        pages::Printer p;
        p.setPdfFile(pdf);
        p.beginJob();
        drawSomething(p);
        p.EndDoc();
        drawSomething(p);
        throw std::runtime_error("left");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A held job's PDF waits, whole, in its part file: the older file stays until the caller
// puts the new one in place; discarded, a new target or the printer's end, it goes.
TEST(Printer, AHeldPdfReplacesTheOlderFileOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
    enum Then { Replace, Discard, NewTarget, End };
    // Each way of ending the hold starts from an older file with the text "old", so the round
    // before cannot influence the result.
    for (Then then : {Replace, Discard, NewTarget, End}) {
        SCOPED_TRACE(int(then));
        write(pdf, "old");
        {
            pages::Printer p;
            p.setPdfFile(pdf);
            p.holdPdf();
            p.beginJob();
            drawSomething(p);
            p.EndDoc();
            drawSomething(p);
            p.EndDoc();
            ASSERT_TRUE(p.endJob());
            EXPECT_TRUE(p.holdsPdf());
            // ASSERT, because front() on the next line needs the list to have an entry.
            ASSERT_EQ(vb::partFilesOf(pdf).size(), 1);
            EXPECT_EQ(pdfPages(vb::partFilesOf(pdf).front()), 2);
            EXPECT_EQ(contents(pdf), QByteArray("old"));
            switch (then) {
            // An empty string from replaceTarget() means success.
            case Replace: EXPECT_EQ(p.takeHeldPdf()->replaceTarget(), QString()); break;
            case Discard: p.discardHeldPdf(); break;
            case NewTarget: p.setPdfFile(dir.filePath(QStringLiteral("b.pdf"))); break;
            // Nothing is called here on purpose: the closing brace destroys the printer, and that
            // alone must remove the held part file.
            case End: break;
            }
        }
        EXPECT_EQ(vb::partFilesOf(pdf), QStringList());
        if (then == Replace)
            EXPECT_EQ(pdfPages(pdf), 2);
        else
            EXPECT_EQ(contents(pdf), QByteArray("old"));
    }
    // The hold is for one job: the next one replaces the file when it ends.
    pages::Printer p;
    p.setPdfFile(pdf);
    p.holdPdf();
    p.beginJob();
    drawSomething(p);
    // There is no EndDoc before this: endJob() itself closes the open sheet, and the job still
    // succeeds.
    ASSERT_TRUE(p.endJob());
    p.discardHeldPdf();
    EXPECT_FALSE(p.takeHeldPdf()); // nothing held
    p.beginJob();
    drawSomething(p);
    ASSERT_TRUE(p.endJob());
    EXPECT_FALSE(p.holdsPdf());
    EXPECT_EQ(pdfPages(pdf), 1);
}

// A printer that is not there fails at once instead of printing nothing in silence.
TEST(Printer, APrinterThatCannotStartRaisesThePrinterError)
{
    pages::Printer p;
    p.useQPrinter();
    // The output is set up directly on the QPrinter, bypassing setPdfFile(), so the failure comes
    // from Qt refusing to start and not from a check of the target's path.
    p.qprinter().setOutputFormat(QPrinter::PdfFormat);
    p.qprinter().setOutputFileName(QString()); // no file, no printer
    p.beginJob();
    try {
        drawSomething(p);
        FAIL() << "no error";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::PrinterError);
    }
    EXPECT_FALSE(p.endJob());
    EXPECT_TRUE(p.failed());
}

TEST(Printer, AnUnwritableTargetRaisesThePrinterError)
{
    pages::Printer p;
    p.setPdfFile(QStringLiteral("/nonexistent-folder/x.pdf"));
    try {
        // No drawing is needed: asking for the surface already opens the target. Afterwards
        // printing() must be false, or the printer would seem to be in a document that never
        // started.
        p.surface();
        FAIL() << "no error";
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), vb::err::PrinterError);
    }
    EXPECT_FALSE(p.printing());
}

} // namespace
