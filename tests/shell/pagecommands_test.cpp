// The pages' command panels: print the loaded pages, screenshot, the page for the word
// processor, close the pages, and the pressed look of a command panel.
#include "pagewindow.h"

#include "shell/mdiautostart.h"
#include "shell/pagecommands.h"
#include "platform/vb/partfile.h"
#include "support/filebytes.h"
#include "support/fulldisk.h"
#include "support/leftparts.h"
#include "support/pdfpages.h"
#include "support/nonregularfiles.h"
#include "support/zipentries.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QRadioButton>
#include <cstdio>
#include <functional>
#include <optional>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <utility>

using namespace shell;
using shelltest::clickPanel;
using shelltest::PageWindow;

TEST(PrintRange, PagesByTheDialogsChoice)
{
    struct Case {
        QPrinter::PrintRange range;
        int from, to, current, count;
        int first, last;
    } cases[] = {
        {QPrinter::AllPages, 2, 2, 2, 2, 1, 2},    // all pages, whatever From and To say
        {QPrinter::PageRange, 2, 2, 1, 2, 2, 2},
        {QPrinter::PageRange, 1, 2, 2, 2, 1, 2},
        {QPrinter::PageRange, 0, 0, 2, 2, 1, 2},   // no range given: all
        {QPrinter::PageRange, 2, 9, 1, 2, 2, 2},   // beyond the last page
        {QPrinter::CurrentPage, 0, 0, 2, 2, 2, 2},
        {QPrinter::CurrentPage, 0, 0, 0, 2, 1, 0}, // no page active: none
        {QPrinter::Selection, 0, 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const auto r = pagesToPrint(c.range, c.from, c.to, c.current, c.count);
        EXPECT_EQ(r.first, c.first) << int(c.range) << " " << c.from << "-" << c.to;
        EXPECT_EQ(r.second, c.last) << int(c.range) << " " << c.from << "-" << c.to;
    }
}

TEST_F(PageWindow, PrintingPrintsTheChosenPagesIntoOnePdf)
{
    loadBothPages();
    const QString pdf = inst.root + QStringLiteral("/report.pdf");
    struct Case {
        const char* name;
        bool accept;
        QPrinter::PrintRange range;
        int from, to;
        int sheets, printed1, printed2; // -1 sheets: no file
    } cases[] = {
        {"all pages", true, QPrinter::AllPages, 0, 0, 2, 1, 1},
        {"range 2 to 2", true, QPrinter::PageRange, 2, 2, 1, 0, 1},
        {"range 1 to 2", true, QPrinter::PageRange, 1, 2, 2, 1, 1},
        {"current page", true, QPrinter::CurrentPage, 0, 0, 1, 0, 1},
        {"cancel", false, QPrinter::AllPages, 0, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        page(1)->printed = page(2)->printed = 0;
        int seenMax = 0, seenCurrent = 0;
        w.pageCommands().setPrintDialog([&](QPrinter& p, int maxPage, int current) {
            seenMax = maxPage;
            seenCurrent = current;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPrintRange(c.range);
            if (c.from > 0)
                p.setFromTo(c.from, c.to);
            return c.accept;
        });
        clickPanel(w, 11);
        EXPECT_EQ(seenMax, 2);
        EXPECT_EQ(seenCurrent, 2); // the result page is active
        EXPECT_EQ(page(1)->printed, c.printed1);
        EXPECT_EQ(page(2)->printed, c.printed2);
        if (c.sheets < 0)
            EXPECT_FALSE(QFile::exists(pdf));
        else
            EXPECT_EQ(testsupport::pdfPages(pdf), c.sheets);
    }
    EXPECT_TRUE(msgs.boxes().empty());
    EXPECT_EQ(w.stbMAIN()->panel(11)->bevel(), StatusPanel::Raised);
}

TEST(PrintFailure, TheBoxNamesTheFileOrThePrinterInTheUsersLanguage)
{
    struct Case {
        int sprache;
        const char *pdf, *printer, *reason, *text;
    } cases[] = {
        {3, "/p/a.pdf", "", "File too large",
         "Der Druck in die Datei /p/a.pdf ist fehlgeschlagen; die Datei wurde nicht geschrieben.\r\nFile too large"},
        {1, "/p/a.pdf", "", "", "Printing to the file /p/a.pdf failed; the file was not written."},
        {3, "", "Laser", "", "Der Druck auf dem Drucker Laser ist fehlgeschlagen."},
        {1, "", "Laser", "", "Printing on the printer Laser failed."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printFailureText(c.sprache, QString::fromUtf8(c.pdf), QString::fromUtf8(c.printer),
                                   QString::fromUtf8(c.reason)),
                  QString::fromUtf8(c.text));
    }
}

// A print that cannot be written ends with a box that names the file, and nothing of it
// is left: no PDF, no part file.
TEST_F(PageWindow, APrintThatCannotBeWrittenSaysSoAndLeavesNoFile)
{
    loadBothPages();
    const QString folder = inst.root + QStringLiteral("/folder");
    const QString readOnly = inst.root + QStringLiteral("/read-only");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString fifo = inst.root + QStringLiteral("/fifo.pdf");
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    struct Case {
        const char* name;
        QString pdf;
        rlim_t limit; // 0: none
        int boxes;    // the page's own error box comes before when the file cannot be opened
    } cases[] = {
        {"a folder as the file", folder, 0, 2},
        {"a FIFO as the file", fifo, 0, 2},
        {"a missing folder", inst.root + QStringLiteral("/missing/report.pdf"), 0, 2},
        {"a read-only folder", readOnly + QStringLiteral("/report.pdf"), 0, 2},
        {"a full disk", inst.root + QStringLiteral("/report.pdf"), 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pdf.startsWith(readOnly)) {
            QFile probe(readOnly + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) { // the superuser writes anyway
                probe.remove();
                continue;
            }
        }
        msgs.clear();
        w.pageCommands().setPrintDialog([&](QPrinter& p, int, int) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(c.pdf);
            p.setPrintRange(QPrinter::AllPages);
            return true;
        });
        {
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.limit > 0)
                limit.emplace(c.limit);
            clickPanel(w, 11);
        }
        ASSERT_EQ(msgs.boxes().size(), std::size_t(c.boxes));
        const vb::RecordedBox& b = msgs.boxes().back();
        EXPECT_EQ(b.title, QStringLiteral("Drucken"));
        EXPECT_EQ(b.style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_TRUE(b.text.startsWith(QStringLiteral("Der Druck in die Datei ") + c.pdf
                                      + QStringLiteral(" ist fehlgeschlagen; die Datei wurde nicht geschrieben.")))
            << b.text.toStdString();
        EXPECT_FALSE(QFileInfo(c.pdf).isFile());
        EXPECT_EQ(vb::partFilesOf(c.pdf), QStringList());
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    EXPECT_EQ(w.stbMAIN()->panel(11)->bevel(), StatusPanel::Raised);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A PDF named like the project database or the working copy, under any spelling, or like a
// file SQLite keeps beside either, is refused with the failure box before anything is drawn:
// both databases stay byte for byte.
TEST_F(PageWindow, APrintIsNeverWrittenOverTheProjectsDatabases)
{
    loadBothPages();
    const QString project = inst.projects + QStringLiteral("/P-01/TARNO.mdb");
    const QString copy = w.session().cnnX->path();
    const QString link = inst.root + QStringLiteral("/link.pdf");
    ASSERT_TRUE(QFile::link(project, link));
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray projectBefore = bytes(project), copyBefore = bytes(copy);
    ASSERT_FALSE(projectBefore.isEmpty());
    const QString cases[] = {project, inst.projects + QStringLiteral("/P-01/../P-01/TARNO.mdb"), copy, link,
                             copy + QStringLiteral("-journal"), project + QStringLiteral("-wal")};
    for (const QString& pdf : cases) {
        SCOPED_TRACE(pdf.toStdString());
        msgs.clear();
        w.pageCommands().setPrintDialog([&](QPrinter& p, int, int) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPrintRange(QPrinter::AllPages);
            return true;
        });
        clickPanel(w, 11);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_TRUE(msgs.boxes()[0].text.endsWith(QStringLiteral("Die Datei ist eine Datenbank des Projekts.")));
        EXPECT_EQ(bytes(project), projectBefore);
        EXPECT_EQ(bytes(copy), copyBefore);
        EXPECT_EQ(vb::partFilesOf(pdf), QStringList());
    }
}

TEST(PrintDialog, CurrentPageIsOfferedOnlyWithAPageInFront)
{
    struct Case {
        int current;
        bool offered;
    } cases[] = {{0, false}, {2, true}};
    for (const Case& c : cases) {
        QPrinter printer;
        printer.setPrintRange(QPrinter::CurrentPage); // as a former print left it
        QPrintDialog d(&printer);
        setUpPrintDialog(d, 2, c.current);
        EXPECT_EQ(d.testOption(QAbstractPrintDialog::PrintCurrentPage), c.offered) << c.current;
        EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
        d.show();
        QApplication::processEvents();
        auto* choice = d.findChild<QRadioButton*>(QStringLiteral("printCurrentPage"));
        ASSERT_TRUE(choice);
        EXPECT_EQ(!choice->isHidden() && choice->isEnabled(), c.offered) << c.current;
        d.reject();
    }
}

TEST(PageDocument, NamedAfterTheSetAndThePageWithoutReplacingAnEarlierOne)
{
    struct Case {
        const char* set;
        int page, sprache;
        QStringList taken;
        const char* name;
    } cases[] = {
        {"Balken 1", 2, 3, {}, "Balken 1 - Seite 2.odt"},
        {"Balken 1", 1, 1, {}, "Balken 1 - Page 1.odt"},
        {"Balken 1", 1, 3, {"Balken 1 - Seite 1.odt"}, "Balken 1 - Seite 1 (2).odt"},
        {"Balken 1", 1, 3, {"Balken 1 - Seite 1.odt", "Balken 1 - Seite 1 (2).odt"}, "Balken 1 - Seite 1 (3).odt"},
        {"Balken 1", 1, 3, {"Balken 1 - Seite 2.odt"}, "Balken 1 - Seite 1.odt"},
        {"a/b", 2, 3, {}, "a_b - Seite 2.odt"},
        {"", 1, 3, {}, "TARNO - Seite 1.odt"},
    };
    for (const Case& c : cases) {
        const QString name = pageDocumentName(QString::fromUtf8(c.set), c.page, c.sprache,
                                              [&](const QString& n) { return c.taken.contains(n); });
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.set << " " << c.page;
    }
}

TEST(PrintDialog, ProposedPdfIsNamedAfterTheSet)
{
    struct Case {
        const char* set;
        const char* file;
    } cases[] = {{"Balken 1", "Balken 1.pdf"}, {"../a/b", ".._a_b.pdf"}, {" ", "TARNO.pdf"}, {"", "TARNO.pdf"}};
    for (const Case& c : cases)
        EXPECT_EQ(printFileName(QString::fromUtf8(c.set)), QString::fromUtf8(c.file)) << c.set;
}

// What another user may have put at the name an output would take first. Only nothing and a
// regular file (also behind a link) are proposed: the print dialog opens the name it is
// given to check it, which a FIFO holds until someone reads it, and a link that leads nowhere
// has the file made where it points. The PDF keeps its name over an earlier print (the dialog
// asks), else it takes the first free numbered name, as the screenshot and the document do.
TEST(OutputName, NoNameIsProposedThatIsThereAsAnythingButAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file")), fifo = dir.filePath(QStringLiteral("fifo")),
                  folder = dir.filePath(QStringLiteral("folder"));
    testsupport::write(file, "x");
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    ASSERT_TRUE(QDir().mkpath(folder));
    enum Kind { Nothing, File, Other };
    struct Case {
        const char* what;
        std::function<bool(const QString& at)> plant;
        Kind kind;
    } cases[] = {
        {"nothing", [](const QString&) { return true; }, Nothing},
        {"a regular file", [](const QString& at) {
             testsupport::write(at, "earlier");
             return true;
         }, File},
        {"a link to a file", [&](const QString& at) { return QFile::link(file, at); }, File},
        {"a folder", [](const QString& at) { return QDir().mkpath(at); }, Other},
        {"a FIFO", [](const QString& at) { return testsupport::makeFifo(at); }, Other},
        {"a socket", [](const QString& at) { return testsupport::makeSocket(at); }, Other},
        {"a device", [](const QString& at) { return testsupport::makeDevice(at); }, Other},
        {"a dangling link", [&](const QString& at) { return QFile::link(dir.filePath(QStringLiteral("gone")), at); },
         Other},
        {"a link to a FIFO", [&](const QString& at) { return QFile::link(fifo, at); }, Other},
        {"a link to a folder", [&](const QString& at) { return QFile::link(folder, at); }, Other},
    };
    const QString pdf = QStringLiteral("Balken 1.pdf"), bmp = QStringLiteral("Balken 1-1.bmp"),
                  odt = QStringLiteral("Balken 1 - Seite 2.odt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir at;
        ASSERT_TRUE(at.isValid());
        if (!c.plant(at.filePath(pdf))) {
            std::fprintf(stderr, "not tried here (may not be made): %s\n", c.what);
            continue;
        }
        ASSERT_TRUE(c.plant(at.filePath(bmp)) && c.plant(at.filePath(odt)));
        const auto entryOf = [&](const QString& name) { return outputEntry(at.filePath(name)); };
        const auto present = [&](const QString& name) { return entryOf(name) != OutputEntry::None; };
        EXPECT_EQ(entryOf(pdf), c.kind == Nothing ? OutputEntry::None
                                : c.kind == File  ? OutputEntry::File
                                                  : OutputEntry::Other);
        EXPECT_EQ(printFileName(QStringLiteral("Balken 1"), entryOf),
                  c.kind == Other ? QStringLiteral("Balken 1-1.pdf") : pdf);
        EXPECT_EQ(screenshotName(QStringLiteral("Balken 1"), present),
                  c.kind == Nothing ? QStringLiteral("Balken 1-1") : QStringLiteral("Balken 1-2"));
        EXPECT_EQ(pageDocumentName(QStringLiteral("Balken 1"), 2, 3, present),
                  c.kind == Nothing ? odt : QStringLiteral("Balken 1 - Seite 2 (2).odt"));
    }
    // The numbered PDF names: the first where nothing is.
    struct Numbered {
        QStringList fifos, files;
        const char* name;
    } numbered[] = {
        {{"Balken 1.pdf"}, {"Balken 1-1.pdf"}, "Balken 1-2.pdf"},
        {{"Balken 1.pdf", "Balken 1-1.pdf"}, {}, "Balken 1-2.pdf"},
        {{"Balken 1.pdf"}, {"Balken 1-2.pdf"}, "Balken 1-1.pdf"},
        {{"TARNO.pdf"}, {}, "TARNO-1.pdf"},
    };
    for (const Numbered& n : numbered) {
        QTemporaryDir at;
        for (const QString& f : n.fifos)
            ASSERT_TRUE(testsupport::makeFifo(at.filePath(f)));
        for (const QString& f : n.files)
            testsupport::write(at.filePath(f), "earlier");
        const QString set = n.fifos.front().startsWith(QStringLiteral("TARNO")) ? QString() : QStringLiteral("Balken 1");
        EXPECT_EQ(printFileName(set, [&](const QString& name) { return outputEntry(at.filePath(name)); }),
                  QString::fromUtf8(n.name))
            << n.fifos.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(PageWindow, PrintDialogProposesThePdfInTheProjectsFolder)
{
    loadBothPages();
    QString proposed;
    w.pageCommands().setPrintDialog([&](QPrinter& q, int, int) {
        proposed = q.outputFileName();
        return false;
    });
    clickPanel(w, 11);
    EXPECT_EQ(proposed, inst.projects + QStringLiteral("/P-01/Balken 1.pdf"));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(PageWindow, ScreenshotIsABitmapInTheProjectsJpgFolder)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    ASSERT_FALSE(QFileInfo::exists(folder));
    // A project folder every user's runs write in: so is the JPG folder, whoever makes it.
    ASSERT_EQ(::chmod(QFile::encodeName(inst.projects + QStringLiteral("/P-01")).constData(), 0777), 0);
    struct Case {
        const char* name;
        std::optional<QString> answer;
        const char* file; // nullptr: nothing written
    } cases[] = {
        {"cancel", std::nullopt, nullptr},
        {"emptied", QString(), nullptr},
        {"proposed name", QStringLiteral("Balken 1-1"), "Balken 1-1.bmp"},
        {"a path is only a name", QStringLiteral("../../x"), ".._.._x.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        msgs.answerInput(c.answer);
        QApplication::clipboard()->clear();
        clickPanel(w, 12);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        const vb::RecordedBox& b = msgs.boxes()[0];
        EXPECT_TRUE(b.input);
        EXPECT_EQ(b.title, QStringLiteral("KOPIE"));
        EXPECT_EQ(b.defaultText, QStringLiteral("Balken 1-1"));
        EXPECT_EQ(b.text, QStringLiteral("Bitte bestätigen oder ändern Sie den Dateinamen. Vorgabe: ") + folder
                              + QStringLiteral("/Balken 1-1.bmp"));
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        if (!c.file) {
            EXPECT_TRUE(files.isEmpty());
            continue;
        }
        EXPECT_TRUE(files.contains(QString::fromUtf8(c.file))) << files.join(QLatin1Char(',')).toStdString();
        QImage shot(folder + QLatin1Char('/') + QString::fromUtf8(c.file), "BMP");
        EXPECT_EQ(shot.size(), w.size());
        EXPECT_EQ(QApplication::clipboard()->image().size(), w.size());
        QFile::remove(folder + QLatin1Char('/') + QString::fromUtf8(c.file));
    }
    // Nothing lands outside the folder.
    EXPECT_FALSE(QFileInfo::exists(inst.projects + QStringLiteral("/x.bmp")));
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0777u);
}

// Another user's FIFO (mode 666) at the name each output would take first: no output opens
// it, the print dialog's check included, and each takes the next free name. Each FIFO has a
// reader that never waits, so that a fault shows as a writer that came, not as a hang.
TEST_F(PageWindow, NoOutputOpensAFifoPlantedAtItsName)
{
    loadBothPages();
    const QString project = inst.projects + QStringLiteral("/P-01"), folder = project + QStringLiteral("/JPG");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Qt's print dialog opens the file named in it, for appending, when its OK checks it.
    QString proposed;
    w.pageCommands().setPrintDialog([&](QPrinter& p, int, int) {
        proposed = p.outputFileName();
        QFile(proposed).open(QIODevice::Append);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(proposed);
        p.setPrintRange(QPrinter::AllPages);
        return true;
    });
    struct Case {
        const char* what;
        int panel;
        QString fifo, used;
    } cases[] = {
        {"the print", 11, project + QStringLiteral("/Balken 1.pdf"), project + QStringLiteral("/Balken 1-1.pdf")},
        {"the screenshot", 12, folder + QStringLiteral("/Balken 1-1.bmp"), folder + QStringLiteral("/Balken 1-2.bmp")},
        {"the document", 13, folder + QStringLiteral("/Balken 1 - Seite 2.odt"),
         folder + QStringLiteral("/Balken 1 - Seite 2 (2).odt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::mkfifo(QFile::encodeName(c.fifo).constData(), 0666), 0);
        const QString kind = testsupport::kindOf(c.fifo);
        testsupport::FifoReader reader(c.fifo);
        ASSERT_TRUE(reader.isOpen());
        msgs.clear();
        if (c.panel == 12)
            msgs.answerInput(QStringLiteral("Balken 1-2")); // the screenshot's name, as proposed

        clickPanel(w, c.panel);

        EXPECT_FALSE(reader.writerCame());
        EXPECT_EQ(testsupport::kindOf(c.fifo), kind);
        for (const vb::RecordedBox& b : msgs.boxes()) {
            EXPECT_TRUE(b.input) << b.text.toStdString();
            EXPECT_EQ(b.defaultText, QStringLiteral("Balken 1-2"));
        }
        EXPECT_TRUE(QFileInfo(c.used).isFile());
        if (c.panel == 11) {
            EXPECT_EQ(proposed, c.used);
            EXPECT_EQ(testsupport::pdfPages(c.used), 2);
        }
        if (c.panel == 13) {
            EXPECT_EQ(inst.rec.opened, QStringList{c.used});
        }
    }
}

TEST(ScreenshotName, TheFirstNumberWhoseBitmapIsFree)
{
    struct Case {
        const char* set;
        QStringList taken;
        const char* name;
    } cases[] = {
        {"Balken 1", {}, "Balken 1-1"},
        {"Balken 1", {"Balken 1-1.bmp"}, "Balken 1-2"},
        {"Balken 1", {"Balken 1-1.bmp", "Balken 1-2.bmp"}, "Balken 1-3"},
        {"Balken 1", {"Balken 1-2.bmp"}, "Balken 1-1"},      // a gap is filled
        {"Balken 1", {"Balken 1-1.odt"}, "Balken 1-1"},      // only a bitmap takes the name
        {"a/b", {"a_b-1.bmp"}, "a/b-2"},                     // the file as the command names it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenshotName(QString::fromUtf8(c.set), [&](const QString& n) { return c.taken.contains(n); }),
                  QString::fromUtf8(c.name))
            << c.set << " " << c.taken.join(QLatin1Char(',')).toStdString();
    }
    EXPECT_EQ(replaceFileQuestion(3, QStringLiteral("Alt.bmp")),
              QStringLiteral("Soll die vorhandene Datei Alt.bmp überschrieben werden?"));
    EXPECT_EQ(replaceFileQuestion(1, QStringLiteral("Alt.bmp")), QStringLiteral("Do you want to overwrite the file Alt.bmp?"));
}

// The screenshot of the second page does not replace the first page's: each proposal is
// the next free name.
TEST_F(PageWindow, ScreenshotsOfTwoPagesInARowLeaveTwoFiles)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        w.pageHost().showPage(*page(n));
        msgs.clear();
        const QString proposed = QStringLiteral("Balken 1-%1").arg(n);
        msgs.answerInput(proposed); // confirmed as proposed
        clickPanel(w, 12);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].defaultText, proposed);
        EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Bitte bestätigen oder ändern Sie den Dateinamen. Vorgabe: ")
                                            + folder + QLatin1Char('/') + proposed + QStringLiteral(".bmp"));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"Balken 1-1.bmp", "Balken 1-2.bmp"}));
    for (const char* f : {"Balken 1-1.bmp", "Balken 1-2.bmp"})
        EXPECT_EQ(QImage(folder + QLatin1Char('/') + QString::fromLatin1(f), "BMP").size(), w.size()) << f;
}

// The screenshot's boxes in turn: "name box <preset>" or the question's text.
QStringList screenshotBoxes(const vb::ScriptedMessages& m)
{
    QStringList boxes;
    for (const vb::RecordedBox& b : m.boxes()) {
        EXPECT_EQ(b.title, QStringLiteral("KOPIE"));
        if (b.input) {
            boxes << QStringLiteral("name box ") + b.defaultText;
        } else {
            boxes << b.text;
            EXPECT_EQ(b.style, vb::vbYesNo + vb::vbQuestion);
        }
    }
    return boxes;
}

// A typed name that is taken asks before it replaces that bitmap; No goes back to the name
// box with the name typed.
TEST_F(PageWindow, ATakenScreenshotNameAsksBeforeReplacing)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    const QString question = QStringLiteral("Soll die vorhandene Datei Alt.bmp überschrieben werden?");
    struct Case {
        const char* name;
        std::vector<std::optional<QString>> names; // typed into the name box, in turn
        QList<int> answers;                        // to the question
        QStringList boxes;                         // "name box <preset>" or the question
        bool replaced;
        const char* other; // a further bitmap written, or nullptr
    } cases[] = {
        {"Yes replaces", {"Alt"}, {vb::vbYes}, {"name box Balken 1-1", question}, true, nullptr},
        {"No, then cancelled", {"Alt", std::nullopt}, {vb::vbNo}, {"name box Balken 1-1", question, "name box Alt"},
         false, nullptr},
        {"No, then another name", {"Alt", "Neu"}, {vb::vbNo}, {"name box Balken 1-1", question, "name box Alt"},
         false, "Neu.bmp"},
        {"No, then Yes", {"Alt", "Alt"}, {vb::vbNo, vb::vbYes},
         {"name box Balken 1-1", question, "name box Alt", question}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile old(folder + QStringLiteral("/Alt.bmp"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();
        msgs.clear();
        for (const auto& n : c.names)
            msgs.answerInput(n);
        for (int a : c.answers)
            msgs.answer(a);

        clickPanel(w, 12);

        EXPECT_EQ(screenshotBoxes(msgs), c.boxes);
        EXPECT_EQ(msgs.pending(), 0);
        const QImage alt(folder + QStringLiteral("/Alt.bmp"), "BMP");
        EXPECT_EQ(!alt.isNull(), c.replaced);
        QStringList files{"Alt.bmp"};
        if (c.other)
            files << QString::fromUtf8(c.other);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
    }
}

// Scripted boxes, and another run that puts its file at path once the first name is typed:
// when this run next yields, between the question of the name and the placing.
class AnotherRunMeanwhile : public vb::ScriptedMessages {
public:
    AnotherRunMeanwhile(QString path, QByteArray bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        if (!std::exchange(posted_, true))
            QMetaObject::invokeMethod(
                qApp, [path = path_, bytes = bytes_] { testsupport::write(path, bytes); }, Qt::QueuedConnection);
        return ScriptedMessages::inputBox(prompt, title, defaultText);
    }

private:
    QString path_;
    QByteArray bytes_;
    bool posted_ = false;
};

// A name that was free when it was confirmed may be taken by another run before the picture
// is placed: that bitmap is replaced only after Yes to the question; No asks for a name
// again, proposing the next free one, and the picture already taken goes there. Cancelled,
// the other run's bitmap is all that is left.
TEST_F(PageWindow, AScreenshotNameTakenMeanwhileIsAskedForAgain)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    const QString question = QStringLiteral("Soll die vorhandene Datei Balken 1-1.bmp überschrieben werden?");
    struct Case {
        const char* name;
        std::vector<std::optional<QString>> names; // typed into the name box, in turn
        QList<int> answers;                        // to the question
        QStringList boxes;
        bool replaced;    // the other run's bitmap
        const char* ours; // the picture's file; nullptr: none
    } cases[] = {
        {"Yes replaces", {"Balken 1-1"}, {vb::vbYes}, {"name box Balken 1-1", question}, true, "Balken 1-1.bmp"},
        {"No, then the next free name", {"Balken 1-1", "Balken 1-2"}, {vb::vbNo},
         {"name box Balken 1-1", question, "name box Balken 1-2"}, false, "Balken 1-2.bmp"},
        {"No, then cancelled", {"Balken 1-1", std::nullopt}, {vb::vbNo},
         {"name box Balken 1-1", question, "name box Balken 1-2"}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        AnotherRunMeanwhile other(folder + QStringLiteral("/Balken 1-1.bmp"), "other run's bitmap");
        for (const auto& n : c.names)
            other.answerInput(n);
        for (int a : c.answers)
            other.answer(a);

        clickPanel(w, 12);

        EXPECT_EQ(screenshotBoxes(other), c.boxes);
        EXPECT_EQ(other.pending(), 0);
        QStringList files{"Balken 1-1.bmp"};
        if (c.ours && !c.replaced)
            files << QString::fromUtf8(c.ours);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files) << "no part file left";
        EXPECT_EQ(testsupport::contents(folder + QStringLiteral("/Balken 1-1.bmp")) == "other run's bitmap",
                  !c.replaced);
        if (c.ours) {
            EXPECT_EQ(QImage(folder + QLatin1Char('/') + QString::fromUtf8(c.ours), "BMP").size(), w.size());
        }
    }
}

// A screenshot that cannot be written whole (a full disk) leaves the bitmap it was to replace
// as it was; a name that is no regular file (a FIFO, which would hold the program) is refused.
// Either way the error box, and no part file is left.
TEST_F(PageWindow, AScreenshotThatCannotBeWrittenLeavesTheEarlierBitmap)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString alt = folder + QStringLiteral("/Alt.bmp"), fifo = folder + QStringLiteral("/Neu.bmp");
    testsupport::write(alt, "alt");
    ASSERT_TRUE(testsupport::makeFifo(fifo));
    struct Case {
        const char* name;
        QString typed;
        rlim_t limit; // 0: none
        std::vector<int> answers;
    } cases[] = {
        {"a full disk", QStringLiteral("Alt"), 200, {vb::vbYes, vb::vbOK}},
        {"a FIFO", QStringLiteral("Neu"), 0, {vb::vbOK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        msgs.answerInput(c.typed);
        for (int a : c.answers)
            msgs.answer(a);
        {
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.limit > 0)
                limit.emplace(c.limit);
            clickPanel(w, 12);
        }
        ASSERT_FALSE(msgs.boxes().empty());
        EXPECT_TRUE(msgs.boxes().back().text.startsWith(QStringLiteral("Laufzeit-Error: 75\r\n")))
            << msgs.boxes().back().text.toStdString();
        EXPECT_EQ(msgs.pending(), 0);
        EXPECT_EQ(testsupport::contents(alt), QByteArray("alt"));
        EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        EXPECT_EQ(testsupport::partFilesIn(folder), QStringList());
    }
}

TEST_F(PageWindow, PageForTheWordProcessorListsTheVisiblePicturesWithTheirImages)
{
    loadBothPages();
    page(2)->pictures()[1].box->hide();
    clickPanel(w, 13);
    EXPECT_TRUE(msgs.boxes().empty());
    const QString doc = inst.projects + QStringLiteral("/P-01/JPG/Balken 1 - Seite 2.odt");
    ASSERT_EQ(inst.rec.opened, QStringList{doc});
    const auto zip = testsupport::zipEntries(doc);
    EXPECT_EQ(zip.value(QStringLiteral("mimetype")), QByteArray("application/vnd.oasis.opendocument.text"));
    const QString content = QString::fromUtf8(zip.value(QStringLiteral("content.xml")));
    // The names in control order, each before its image; the hidden picture is left out.
    const qsizetype a = content.indexOf(QStringLiteral("picBILD21"));
    const qsizetype b = content.indexOf(QStringLiteral("picBILD23"));
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(content.indexOf(QStringLiteral("picBILD22")), -1);
    EXPECT_EQ(content.count(QStringLiteral("<draw:image")), 2);
    int images = 0;
    for (auto it = zip.begin(); it != zip.end(); ++it) {
        if (it.key().startsWith(QStringLiteral("Pictures/"))) {
            ++images;
            EXPECT_EQ(QImage::fromData(it.value()).size(), QSize(200, 50)) << it.key().toStdString();
        }
    }
    EXPECT_EQ(images, 2);
    // The last picture stays on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->image(), page(2)->pictures()[2].box->surface().image());

    // The document of a former transfer stays; the next one takes a number.
    const QByteArray first = testsupport::zipEntries(doc).value(QStringLiteral("content.xml"));
    page(2)->pictures()[1].box->show();
    clickPanel(w, 13);
    const QString second = inst.projects + QStringLiteral("/P-01/JPG/Balken 1 - Seite 2 (2).odt");
    EXPECT_EQ(inst.rec.opened, (QStringList{doc, second}));
    EXPECT_EQ(testsupport::zipEntries(doc).value(QStringLiteral("content.xml")), first);
    EXPECT_EQ(QString::fromUtf8(testsupport::zipEntries(second).value(QStringLiteral("content.xml")))
                  .count(QStringLiteral("<draw:image")),
              3);

    // Without an application for it, the document is still written and the box says where.
    const QString third = inst.projects + QStringLiteral("/P-01/JPG/Balken 1 - Seite 2 (3).odt");
    inst.rec.openFails = true;
    clickPanel(w, 13);
    EXPECT_TRUE(QFile::exists(third));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Das Dokument wurde gespeichert unter:\r\n") + third);
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Word"));
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbInformation);
}

// Two runs that choose the same free number both keep their documents: the one that places
// its document second takes the next number and opens that one. The other run here is this
// window's command started again just before the document is placed.
TEST_F(PageWindow, TwoRunsThatChooseOneNumberKeepBothDocuments)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    const QString first = folder + QStringLiteral("/Balken 1 - Seite 2.odt");
    const QString second = folder + QStringLiteral("/Balken 1 - Seite 2 (2).odt");
    QStringList tried;
    w.pageCommands().setBeforePlacing([&](const QString& path) {
        tried << path;
        if (tried.size() == 1)
            w.pageCommands().pageToDocument();
    });

    clickPanel(w, 13);

    EXPECT_EQ(tried, (QStringList{first, first, second}));
    EXPECT_EQ(inst.rec.opened, (QStringList{first, second}));
    for (const QString& doc : {first, second}) {
        SCOPED_TRACE(doc.toStdString());
        EXPECT_EQ(QString::fromUtf8(testsupport::zipEntries(doc).value(QStringLiteral("content.xml")))
                      .count(QStringLiteral("<draw:image")),
                  3);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{"Balken 1 - Seite 2 (2).odt",
                                                                              "Balken 1 - Seite 2.odt"}));
    EXPECT_TRUE(msgs.boxes().empty());
}

// A document that cannot be written whole (a full disk) leaves nothing: no document, no part
// file, nothing opened, only the error box.
TEST_F(PageWindow, ADocumentThatCannotBeWrittenLeavesNothing)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    ASSERT_TRUE(QDir().mkpath(folder));
    msgs.answer(vb::vbOK);
    {
        testsupport::FileSizeLimit limit(200);
        clickPanel(w, 13);
    }
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error: 75\r\n")))
        << msgs.boxes()[0].text.toStdString();
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Word"));
    EXPECT_TRUE(inst.rec.opened.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Each file of the page commands on a disk with room for all of it but its end, the bytes
// QFile holds back until the file is flushed or closed: the failure is reported (the print's
// box with the system's cause), the earlier file stays byte for byte, and nothing is added or
// left beside it. Once beyond a file size limit, once on a small file system of its own where
// one may be mounted.
TEST_F(PageWindow, AFileWithoutRoomForItsEndLeavesTheEarlierOne)
{
    loadBothPages();
    const QString folder = inst.projects + QStringLiteral("/P-01/JPG");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/Balken 1.pdf");
    w.pageCommands().setPrintDialog([&](QPrinter& p, int, int) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPrintRange(QPrinter::AllPages);
        return true;
    });
    const QString runtimeError = QStringLiteral("Laufzeit-Error: 75\r\n");
    struct Writer {
        const char* what;
        int panel;
        QString file;
        QString failure;               // how the box begins
        std::vector<int> answersOver;  // writing over the earlier file: its question, the box
    } writers[] = {
        {"the print", 11, pdf,
         QStringLiteral("Der Druck in die Datei ") + pdf + QStringLiteral(" ist fehlgeschlagen; die Datei wurde nicht geschrieben.\r\n"),
         {}},
        {"the screenshot", 12, folder + QStringLiteral("/Alt.bmp"), runtimeError, {vb::vbYes, vb::vbOK}},
        {"the document", 13, folder + QStringLiteral("/Balken 1 - Seite 2.odt"), runtimeError, {vb::vbOK}},
    };
    for (const Writer& wr : writers) {
        SCOPED_TRACE(wr.what);
        // The screenshot asks for its name.
        const auto name = [&] {
            if (wr.panel == 12)
                msgs.answerInput(QStringLiteral("Alt"));
        };
        msgs.clear();
        name();
        clickPanel(w, wr.panel);
        for (const vb::RecordedBox& b : msgs.boxes())
            ASSERT_TRUE(b.input) << b.text.toStdString();
        const QByteArray earlier = testsupport::contents(wr.file);
        ASSERT_FALSE(earlier.isEmpty());
        for (const bool fileSystem : {false, true}) {
            SCOPED_TRACE(fileSystem ? "a small file system" : "a file size limit");
            std::optional<testsupport::SmallDisk> disk;
            if (fileSystem) {
                disk.emplace(folder, int(earlier.size() / 1024) * 2 + 64);
                if (!disk->mounted()) {
                    std::fprintf(stderr, "not tried here (no file system of its own may be mounted): %s\n", wr.what);
                    continue;
                }
                testsupport::write(wr.file, earlier);
                ASSERT_TRUE(disk->fillLeaving(earlier.size() - 1));
            }
            const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            msgs.clear();
            name();
            for (int a : wr.answersOver)
                msgs.answer(a);
            {
                std::optional<testsupport::FileSizeLimit> limit;
                if (!fileSystem)
                    limit.emplace(rlim_t(earlier.size() - 1));
                clickPanel(w, wr.panel);
            }
            const QString text = msgs.boxes().empty() ? QString() : msgs.boxes().back().text;
            EXPECT_TRUE(text.startsWith(wr.failure)) << text.toStdString();
            if (wr.panel == 11) {
                EXPECT_TRUE(text.endsWith(fileSystem ? QStringLiteral("No space left on device")
                                                     : QStringLiteral("File too large")))
                    << text.toStdString();
            }
            EXPECT_EQ(msgs.pending(), 0);
            EXPECT_EQ(testsupport::contents(wr.file), earlier);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
        }
    }
}

TEST_F(PageWindow, ClosingThePagesKeepsTheStartScreen)
{
    loadBothPages();
    w.menuItem(QStringLiteral("mnuEXTRAS"))->setEnabled(false);
    clickPanel(w, 15);
    EXPECT_TRUE(w.pages().empty());
    EXPECT_FALSE(page(1));
    EXPECT_FALSE(page(2));
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w.mdiArea()->subWindowList()[0]->widget(), w.autostart());
    EXPECT_EQ(pagePanels(), QString());
    EXPECT_TRUE(enabled("mnuDATEI"));
    EXPECT_TRUE(enabled("mnuEXTRAS"));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST_F(PageWindow, APressedCommandPanelLooksInsetUntilItsCommandEnds)
{
    loadBothPages();
    struct Case {
        int panel;
    } cases[] = {{14}, {15}};
    for (const Case& c : cases) {
        QList<int> bevels;
        vb::setSleepHook([&](int) { bevels << w.stbMAIN()->panel(c.panel)->bevel(); });
        clickPanel(w, c.panel);
        EXPECT_EQ(bevels, QList<int>{StatusPanel::Inset}) << c.panel;
        EXPECT_EQ(w.stbMAIN()->panel(c.panel)->bevel(), StatusPanel::Raised) << c.panel;
    }
}

TEST_F(PageWindow, TheStartScreenComesBackWhenTheOtherWindowsClose)
{
    QMdiSubWindow* start = qobject_cast<QMdiSubWindow*>(w.autostart()->parentWidget());
    ASSERT_TRUE(start);
    struct Case {
        const char* name;
        std::function<void()> open, close;
    } cases[] = {
        {"input form", [&] { w.mnuNEU_Click(); }, [&] { clickPanel(w, 9); }},
        {"pages", [&] { loadBothPages(); }, [&] { clickPanel(w, 15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QApplication::processEvents();
        c.close();
        QApplication::processEvents();
        EXPECT_TRUE(start->isVisible());
        EXPECT_TRUE(start->isMaximized());
        EXPECT_EQ(w.mdiArea()->currentSubWindow(), start);
        EXPECT_EQ(start->size(), w.mdiArea()->viewport()->size());
    }
}

// When the project's JPG folder cannot be made, Copy and Word show the error box and end
// there: nothing is written anywhere else and nothing is reported as saved.
TEST_F(PageWindow, CopyAndWordWriteNothingWithoutTheJpgFolder)
{
    loadBothPages();
    const QString project = inst.projects + QStringLiteral("/P-01");
    // What lies in a folder and below it, files only.
    const auto filesIn = [](const QString& folder) {
        QStringList r;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << it.next();
        r.sort();
        return r;
    };
    struct Case {
        const char* name;
        std::function<void()> obstacle;
        int panel;
        int answer;
        int error;
    } cases[] = {
        {"Copy, a file named JPG, OK", [&] { QFile(project + QStringLiteral("/JPG")).open(QIODevice::WriteOnly); }, 12,
         vb::vbOK, 58},
        {"Copy, a file named JPG, Cancel", [&] { QFile(project + QStringLiteral("/JPG")).open(QIODevice::WriteOnly); },
         12, vb::vbCancel, 58},
        {"Copy, the project folder is gone, OK", [&] { QDir(project).removeRecursively(); }, 12, vb::vbOK, 76},
        {"Word, a file named JPG, OK", [&] { QFile(project + QStringLiteral("/JPG")).open(QIODevice::WriteOnly); }, 13,
         vb::vbOK, 58},
        {"Word, a file named JPG, Cancel", [&] { QFile(project + QStringLiteral("/JPG")).open(QIODevice::WriteOnly); },
         13, vb::vbCancel, 58},
        {"Word, the project folder is gone, OK", [&] { QDir(project).removeRecursively(); }, 13, vb::vbOK, 76},
    };
    // A relative path would land in the current folder: here it lies inside the installation.
    const QString cwd = QDir::currentPath();
    QDir().mkpath(inst.root + QStringLiteral("/cwd"));
    QDir::setCurrent(inst.root + QStringLiteral("/cwd"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(project).removeRecursively();
        QDir().mkpath(project);
        c.obstacle();
        const QStringList before = filesIn(inst.root);
        inst.rec.opened.clear();
        inst.rec.openFails = true; // a box would tell where the document went
        vb::ScriptedMessages m;
        m.answer(c.answer);
        m.answerInput(QStringLiteral("Balken 1-1")); // the name Copy would ask for

        clickPanel(w, c.panel);

        ASSERT_EQ(m.boxes().size(), 1u);
        const vb::RecordedBox& b = m.boxes()[0];
        EXPECT_FALSE(b.input);
        EXPECT_TRUE(b.text.startsWith(QStringLiteral("Laufzeit-Error: %1\r\n").arg(c.error))) << b.text.toStdString();
        EXPECT_EQ(b.title, w.stbMAIN()->panel(c.panel)->text());
        EXPECT_EQ(m.pending(), 1); // the name was never asked for
        EXPECT_TRUE(inst.rec.opened.isEmpty());
        EXPECT_EQ(filesIn(inst.root), before);
        EXPECT_EQ(w.stbMAIN()->panel(c.panel)->bevel(), StatusPanel::Raised);
    }
    QDir::setCurrent(cwd);
}

// The project's JPG folder is used only as a real folder. A link another user put in its
// place, to a folder of his or to nothing, gets one box that names it, and Copy and Word
// write nothing, there or anywhere; a real JPG folder that another user's run made is used.
TEST_F(PageWindow, CopyAndWordUseTheJpgFolderOnlyWhenItIsARealFolder)
{
    loadBothPages();
    const QString project = inst.projects + QStringLiteral("/P-01"), jpg = project + QStringLiteral("/JPG");
    const QString elsewhere = inst.root + QStringLiteral("/elsewhere"), nowhere = inst.root + QStringLiteral("/nowhere");
    const QString box = QStringLiteral("Laufzeit-Error: 75\r\nFehler beim Zugriff auf Pfad/Datei (eine Verknüpfung, "
                                       "kein Ordner): ")
                      + jpg;
    const auto entries = [](const QString& folder) { return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    struct Case {
        const char* name;
        std::function<void()> make;
        int panel;
        const char* written; // in the JPG folder; nullptr: the box
    } cases[] = {
        {"Copy, a link to another folder", [&] { QFile::link(elsewhere, jpg); }, 12, nullptr},
        {"Word, a link to another folder", [&] { QFile::link(elsewhere, jpg); }, 13, nullptr},
        {"Copy, a link to nothing", [&] { QFile::link(nowhere, jpg); }, 12, nullptr},
        {"Word, a link to nothing", [&] { QFile::link(nowhere, jpg); }, 13, nullptr},
        {"Copy, another user's folder",
         [&] {
             QDir().mkpath(jpg);
             ::chown(QFile::encodeName(jpg).constData(), 65534, 65534);
             ::chmod(QFile::encodeName(jpg).constData(), 0777);
         },
         12, "Balken 1-1.bmp"},
        {"Word, another user's folder",
         [&] {
             QDir().mkpath(jpg);
             ::chown(QFile::encodeName(jpg).constData(), 65534, 65534);
             ::chmod(QFile::encodeName(jpg).constData(), 0777);
         },
         13, "Balken 1 - Seite 2.odt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(jpg);
        QDir(jpg).removeRecursively();
        QDir(elsewhere).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        c.make();
        ASSERT_TRUE(QFileInfo(jpg).isSymLink() != bool(c.written));
        inst.rec.opened.clear();
        inst.rec.openFails = false;
        vb::ScriptedMessages m;
        m.answer(vb::vbOK);
        m.answerInput(QStringLiteral("Balken 1-1")); // the name Copy asks for

        clickPanel(w, c.panel);

        QStringList texts;
        for (const vb::RecordedBox& b : m.boxes()) {
            if (b.input)
                continue;
            texts << b.text;
            EXPECT_EQ(b.title, w.stbMAIN()->panel(c.panel)->text());
        }
        EXPECT_EQ(entries(elsewhere), QStringList());
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        if (!c.written) {
            EXPECT_EQ(texts, QStringList{box});
            EXPECT_EQ(m.pending(), 1); // the name was never asked for
            EXPECT_TRUE(inst.rec.opened.isEmpty());
            EXPECT_TRUE(QFileInfo(jpg).isSymLink());
            continue;
        }
        EXPECT_EQ(texts, QStringList());
        EXPECT_EQ(entries(jpg), QStringList{QString::fromUtf8(c.written)});
        if (c.panel == 13) {
            EXPECT_EQ(inst.rec.opened, QStringList{jpg + QLatin1Char('/') + QString::fromUtf8(c.written)});
        }
    }
}

class PageWindowInEnglish : public PageWindow {
protected:
    PageWindowInEnglish() : PageWindow(QStringLiteral("en")) {}
};

TEST_F(PageWindowInEnglish, AJpgFolderThatIsALinkIsNamedInEnglish)
{
    loadBothPages();
    const QString jpg = inst.projects + QStringLiteral("/P-01/JPG");
    ASSERT_TRUE(QDir().mkpath(inst.root + QStringLiteral("/elsewhere")));
    ASSERT_TRUE(QFile::link(inst.root + QStringLiteral("/elsewhere"), jpg));
    msgs.answer(vb::vbOK);
    clickPanel(w, 13);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text,
              QStringLiteral("Laufzeit-Error: 75\r\nPath/File access error (a link, not a folder): ") + jpg);
    EXPECT_TRUE(inst.rec.opened.isEmpty());
}

// Ctrl+W on a page writes it for the word processor; the page window's own menu names no
// key that would promise something else.
TEST_F(PageWindow, TheWindowMenuOfAPageNamesNoKeys)
{
    loadBothPages();
    for (int n : {1, 2}) {
        auto* sub = qobject_cast<QMdiSubWindow*>(page(n)->parentWidget());
        ASSERT_TRUE(sub && sub->systemMenu());
        ASSERT_FALSE(sub->systemMenu()->actions().isEmpty());
        for (const QAction* a : sub->systemMenu()->actions())
            EXPECT_TRUE(a->shortcut().isEmpty()) << n << " " << a->text().toStdString();
    }
}

// The logo's blue in the title bar of a page window shown as a window (not maximised):
// the program's icon, not the toolkit's default.
TEST_F(PageWindow, PageWindowsCarryTheProgramsIcon)
{
    loadBothPages();
    EXPECT_TRUE(w.windowIcon().pixmap(32).toImage() == programIcon().pixmap(32).toImage());
    for (int n : {1, 2}) {
        auto* sub = qobject_cast<QMdiSubWindow*>(page(n)->parentWidget());
        ASSERT_TRUE(sub);
        sub->showNormal();
        QApplication::processEvents();
        const QImage bar = sub->grab(QRect(0, 0, 40, 30)).toImage();
        int blue = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                blue += bar.pixelColor(x, y) == QColor(0, 70, 140);
        EXPECT_GT(blue, 10) << n;
    }
}
