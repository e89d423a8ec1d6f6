// The pages' command panels: print the loaded pages, screenshot, the page for the word
// processor, close the pages, and the pressed look of a command panel.
#include "pagewindow.h"

#include "shell/mdiautostart.h"
#include "shell/pagecommands.h"
#include "support/pdfpages.h"
#include "support/zipentries.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QRadioButton>
#include <functional>
#include <QRegularExpression>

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
