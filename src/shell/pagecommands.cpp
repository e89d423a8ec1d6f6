#include "shell/pagecommands.h"

#include "pages/host.h"
#include "platform/vb/partfile.h"
#include "pages/page.h"
#include "pages/printer.h"
#include "pages/registry.h"
#include "platform/ui/boundary.h"
#include "platform/ui/hourglass.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/vb/system.h"
#include "platform/db/connection.h"
#include "shell/core/runproperties.h"
#include "shell/core/shared.h"
#include "shell/frmmain.h"
#include "shell/pagedocument.h"
#include "shell/stbmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPrintDialog>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {

using core::detail::kCrLf;

// The error box of the panel commands: an invalid property value and a cancelled dialog end
// the command without a word; any other error asks OK (go on) or Cancel (end).
vb::ErrorScope panelScope(const QString& title)
{
    vb::ErrorScope scope(core::detail::kErrPrefix, title);
    scope.silentOn({vb::err::InvalidProperty, vb::err::DialogCancelled});
    return scope;
}

bool showPrintDialog(QPrinter& printer, int maxPage, int current)
{
    QPrintDialog d(&printer, QApplication::activeWindow());
    setUpPrintDialog(d, maxPage, current);
    return d.exec() == QDialog::Accepted;
}

} // namespace

void setUpPrintDialog(QPrintDialog& d, int maxPage, int current)
{
    QPrinter& printer = vb::object(d.printer());
    d.setMinMax(1, maxPage);
    d.setOption(QAbstractPrintDialog::PrintSelection, false);
    d.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // Without a page in front there is no current page to print: the choice is not offered.
    d.setOption(QAbstractPrintDialog::PrintCurrentPage, current > 0);
    d.setOption(QAbstractPrintDialog::PrintToFile, true);
    d.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::AllPages);
    if (current > 0)
        printer.setFromTo(current, current);
}

QString pageDocumentName(const QString& set, int page, int sprache,
                         const std::function<bool(const QString&)>& taken)
{
    QString base = screenshotFileName(set.trimmed());
    if (base.isEmpty())
        base = QStringLiteral("TARNO");
    base += (sprache == 1 ? QStringLiteral(" - Page ") : QStringLiteral(" - Seite ")) + QString::number(page);
    const auto nameOf = [&](int n) {
        return n == 1 ? base + QStringLiteral(".odt") : base + QStringLiteral(" (%1).odt").arg(n);
    };
    return nameOf(firstFreeNumber(1, nameOf, taken));
}

int firstFreeNumber(int first, const std::function<QString(int n)>& nameOf,
                    const std::function<bool(const QString&)>& taken)
{
    int n = first;
    while (taken && taken(nameOf(n)))
        ++n;
    return n;
}

QString screenshotName(const QString& set, const std::function<bool(const QString&)>& taken)
{
    const auto nameOf = [&](int n) { return set + QStringLiteral("-") + QString::number(n); };
    return nameOf(firstFreeNumber(
        1, [&](int n) { return screenshotFileName(nameOf(n)) + QStringLiteral(".bmp"); }, taken));
}

QString replaceFileQuestion(int sprache, const QString& fileName)
{
    return sprache == 1 ? QStringLiteral("Do you want to overwrite the file ") + fileName + QStringLiteral("?")
                        : QStringLiteral("Soll die vorhandene Datei ") + fileName
                              + QStringLiteral(" überschrieben werden?");
}

OutputEntry outputEntry(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0)
        return OutputEntry::None;
    // A link is what it leads to; one that leads nowhere would have the file made where it points.
    if (S_ISLNK(st.st_mode) && ::stat(name.constData(), &st) != 0)
        return OutputEntry::Other;
    return S_ISREG(st.st_mode) ? OutputEntry::File : OutputEntry::Other;
}

QString printFileName(const QString& set, const std::function<OutputEntry(const QString&)>& entryOf)
{
    QString base = screenshotFileName(set.trimmed());
    if (base.isEmpty())
        base = QStringLiteral("TARNO");
    const auto entry = [&](const QString& name) { return entryOf ? entryOf(name) : OutputEntry::None; };
    // An earlier print of the set is proposed again (the dialog asks before replacing it).
    if (entry(base + QStringLiteral(".pdf")) != OutputEntry::Other)
        return base + QStringLiteral(".pdf");
    const auto nameOf = [&](int n) { return base + QStringLiteral("-%1.pdf").arg(n); };
    return nameOf(firstFreeNumber(1, nameOf, [&](const QString& name) { return entry(name) != OutputEntry::None; }));
}

std::pair<int, int> pagesToPrint(QPrinter::PrintRange range, int from, int to, int current, int count)
{
    switch (range) {
    case QPrinter::PageRange:
        if (from <= 0 && to <= 0)
            return {1, count};
        return {std::max(from, 1), std::min(to <= 0 ? count : to, count)};
    case QPrinter::CurrentPage:
        if (current < 1 || current > count)
            return {1, 0};
        return {current, current};
    case QPrinter::AllPages:
    case QPrinter::Selection:
        break;
    }
    return {1, count};
}

QString printFailureText(int sprache, const QString& pdfFile, const QString& printerName, const QString& reason)
{
    const bool en = sprache == 1;
    QString text;
    if (!pdfFile.isEmpty())
        text = en ? QStringLiteral("Printing to the file ") + pdfFile + QStringLiteral(" failed; the file was not written.")
                  : QStringLiteral("Der Druck in die Datei ") + pdfFile
                        + QStringLiteral(" ist fehlgeschlagen; die Datei wurde nicht geschrieben.");
    else
        text = en ? QStringLiteral("Printing on the printer ") + printerName + QStringLiteral(" failed.")
                  : QStringLiteral("Der Druck auf dem Drucker ") + printerName + QStringLiteral(" ist fehlgeschlagen.");
    if (!reason.isEmpty())
        text += kCrLf + reason;
    return text;
}

QString screenshotFileName(const QString& answer)
{
    QString name = answer;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name;
}

PageCommands::PageCommands(frmMAIN& main) : QObject(&main), main_(main), printDialog_(showPrintDialog)
{
    for (int n = 8; n <= 15; ++n) {
        StatusPanel* p = main_.stbMAIN()->panel(n);
        p->setBevel(StatusPanel::Raised);
        p->installEventFilter(this);
    }
}

PageCommands::~PageCommands()
{
    delete options_.data();
}

bool PageCommands::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* panel = qobject_cast<StatusPanel*>(watched);
        if (panel) {
            const QPoint at = panel->mapTo(main_.stbMAIN(), static_cast<QMouseEvent*>(e)->position().toPoint());
            ui::guarded("stbMAIN_MouseDown", [&] { stbMAIN_MouseDown(at.x()); });
        }
    }
    return QObject::eventFilter(watched, e);
}

void PageCommands::stbMAIN_MouseDown(int x)
{
    for (int n = 8; n <= 15; ++n) {
        StatusPanel* p = main_.stbMAIN()->panel(n);
        const QRect g = p->geometry();
        if (g.left() <= x && x <= g.left() + g.width()) {
            p->setBevel(StatusPanel::Inset);
            p->repaint();
        }
    }
    vb::Sleep(250);
}

void PageCommands::endPanelClick(int panel)
{
    if (panel >= 8 && panel <= 15)
        main_.stbMAIN()->panel(panel)->setBevel(StatusPanel::Raised);
}

bool PageCommands::panelClick(int panel)
{
    switch (panel) {
    case 10:
        showChooser();
        return true;
    case 11:
        printPages();
        return true;
    case 12:
        screenshot();
        return true;
    case 13:
        pageToDocument();
        return true;
    case 14:
        return true;
    case 15:
        closePages();
        return true;
    default:
        return false;
    }
}

pages::Page* PageCommands::activePage() const
{
    QMdiSubWindow* sub = main_.mdiArea()->currentSubWindow();
    QWidget* w = sub ? sub->widget() : nullptr;
    if (!w)
        return nullptr;
    for (pages::Page* p : main_.pages().pages()) {
        if (p->window() == w)
            return p;
    }
    return nullptr;
}

// ---- 10: the page chooser ----------------------------------------------------------------

void PageCommands::showChooser()
{
    vb::ErrorScope s = panelScope(main_.stbMAIN()->panel(10)->text());
    s.run([&] {
        if (!chooser_) {
            pages::Page* cur = activePage();
            QMdiSubWindow* sub = main_.mdiArea()->currentSubWindow();
            chooser_ = new frmANZEIGEN(main_.pageHost(), cur ? cur->window() : (sub ? sub->widget() : nullptr),
                                       &main_);
        }
        chooser_->show();
        chooser_->raise();
        chooser_->activateWindow();
    });
}

// ---- the page options dialog ---------------------------------------------------------------

void PageCommands::showPageOptions(pages::Page& page)
{
    if (!options_)
        options_ = new frmKONTEXT(main_.SPRACHE(), [this] { return activePage(); });
    options_->preset(page);
    options_->show();
    options_->raise();
    options_->activateWindow();
    options_->Form_Activate();
}

// ---- 11: print -----------------------------------------------------------------------------

void PageCommands::printPages()
{
    vb::ErrorScope s = panelScope(main_.stbMAIN()->panel(11)->text());
    std::vector<pages::Page*> list;
    int current = 0;
    std::pair<int, int> range{1, 0};
    pages::Printer& printer = main_.printer();
    if (!s.run([&] {
            const pages::Page* active = frontPage();
            list = main_.pages().pages();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == active)
                    current = int(i) + 1;
            }
        }))
        return;
    // No page, nothing to print: the dialog is not offered.
    if (list.empty())
        return;
    if (!s.run({
            [&] {
                // The PDF proposed is the set's, in the project's folder, and never a FIFO or
                // device, since the dialog opens the name to check it; the destination (a
                // printer or a file) stays as the printer had it.
                QPrinter& q = printer.qprinter();
                const bool native = q.outputFormat() == QPrinter::NativeFormat;
                const QString folder = vb::joinPath(main_.PROJEKTSPFAD(), main_.PROJEKT());
                q.setOutputFileName(vb::joinPath(
                    folder, printFileName(main_.stbMAIN()->panel(6)->text(), [&](const QString& name) {
                        return outputEntry(vb::joinPath(folder, name));
                    })));
                if (native)
                    q.setOutputFormat(QPrinter::NativeFormat);
            },
            [&] {
                QPrinter& q = printer.qprinter();
                if (!printDialog_ || !printDialog_(q, int(list.size()), current))
                    vb::raise(vb::err::DialogCancelled);
                range = pagesToPrint(q.printRange(), q.fromPage(), q.toPage(), current, int(list.size()));
                if (q.outputFormat() == QPrinter::PdfFormat && !q.outputFileName().isEmpty())
                    printer.setPdfFile(q.outputFileName());
                else
                    printer.useQPrinter();
            },
        }))
        return;
    // A PDF written over the project database or the working copy would destroy the project.
    if (printer.toPdf()) {
        const store::Session& session = main_.session();
        for (const QString& db : {core::projectDatabasePath(session), session.cnnX ? session.cnnX->path() : QString()}) {
            if (!db.isEmpty() && vb::wouldReplace(printer.pdfFile(), db)) {
                const bool en = main_.SPRACHE() == 1;
                vb::MsgBox(printFailureText(main_.SPRACHE(), printer.pdfFile(), QString(),
                                            en ? QStringLiteral("The file is a database of the project.")
                                               : QStringLiteral("Die Datei ist eine Datenbank des Projekts.")),
                           vb::vbOKOnly + vb::vbExclamation, main_.stbMAIN()->panel(11)->text());
                return;
            }
        }
    }
    ui::Hourglass wait;
    printer.beginJob();
    s.run([&] {
        for (int n = range.first; n <= range.second; ++n) {
            // A page closed by one of the boxes meanwhile is not there any more.
            if (main_.pages().page(list[std::size_t(n - 1)]->pageNumber()) == list[std::size_t(n - 1)])
                list[std::size_t(n - 1)]->DRUCKEN();
        }
    });
    if (!printer.endJob() && printer.failed()) {
        const QString name = printer.toPdf() ? QString() : printer.qprinter().printerName();
        vb::MsgBox(printFailureText(main_.SPRACHE(), printer.pdfFile(), name, printer.failure()),
                   vb::vbOKOnly + vb::vbExclamation, main_.stbMAIN()->panel(11)->text());
    }
}

// ---- 12: screenshot ------------------------------------------------------------------------

QString PageCommands::jpgFolder()
{
    const QString project = vb::joinPath(main_.PROJEKTSPFAD(), main_.stbMAIN()->panel(2)->text());
    const QString folder = vb::joinPath(project, QStringLiteral("JPG"));
    const QByteArray name = QFile::encodeName(folder);
    // Only a real folder: a link, which another user may have put there, would lead the
    // pictures and documents wherever he chose.
    const auto usable = [&] {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0)
            return false;
        if (S_ISLNK(st.st_mode)) {
            const bool en = main_.SPRACHE() == 1;
            vb::raise(vb::err::PathFileAccess,
                      vb::fileFailure(vb::err::PathFileAccess, folder,
                                      en ? QStringLiteral("a link, not a folder")
                                         : QStringLiteral("eine Verknüpfung, kein Ordner")));
        }
        return S_ISDIR(st.st_mode);
    };
    if (usable())
        return folder;
    try {
        vb::FileSystem::CreateFolder(folder);
    } catch (const vb::RtError&) {
        if (usable())
            return folder; // another run made it meanwhile
        throw;
    }
    // Every user's runs on the project put their pictures there: it is as open as the project's
    // own folder, whichever user made it. Changed through the folder made, never through a
    // link put in its place.
    struct stat of {};
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (::stat(QFile::encodeName(project).constData(), &of) == 0)
            static_cast<void>(::fchmod(fd, of.st_mode & 07777));
        ::close(fd);
    }
    if (!usable())
        vb::raise(vb::err::PathNotFound, vb::fileFailure(vb::err::PathNotFound, folder));
    return folder;
}

void PageCommands::screenshot()
{
    vb::ErrorScope s = panelScope(main_.stbMAIN()->panel(12)->text());
    QString folder, file;
    // Without its folder the picture has nowhere to go: after the box the command ends.
    if (!s.step([&] { folder = jpgFolder(); }) || s.failed())
        return;
    const auto taken = [&](const QString& name) { return vb::FileSystem::FileExists(vb::joinPath(folder, name)); };
    // A name is proposed only where nothing is: not over a FIFO, device or link another user put there.
    const auto present = [&](const QString& name) {
        return outputEntry(vb::joinPath(folder, name)) != OutputEntry::None;
    };
    const auto question = [&] {
        return vb::MsgBox(replaceFileQuestion(main_.SPRACHE(), file), vb::vbYesNo + vb::vbQuestion,
                          QStringLiteral("KOPIE"))
               == vb::vbYes;
    };
    // Whether the user agreed to replace the bitmap of the name chosen; a name free when it
    // was confirmed is placed only where nothing is.
    bool over = false;
    // Asks for the name, proposing the first free one; a name that is taken replaces that
    // bitmap only when the user says so, No asks again. False when none was given.
    const auto chooseName = [&] {
        QString proposed;
        if (!s.step([&] { proposed = screenshotName(main_.stbMAIN()->panel(6)->text(), present); }))
            return false;
        QString answer = proposed;
        while (true) {
            const QString preset = answer;
            answer.clear();
            if (!s.step([&] {
                    answer = vb::InputBox(QStringLiteral("Bitte bestätigen oder ändern Sie den Dateinamen. Vorgabe: ")
                                              + vb::joinPath(folder, proposed) + QStringLiteral(".bmp"),
                                          QStringLiteral("KOPIE"), preset);
                }))
                return false;
            if (answer.isEmpty())
                return false;
            file = screenshotFileName(answer) + QStringLiteral(".bmp");
            bool chosen = false;
            if (!s.step([&] {
                    over = taken(file);
                    chosen = !over || question();
                }))
                return false;
            if (chosen)
                return true;
        }
    };
    if (!chooseName())
        return;
    ui::Hourglass wait;
    QImage shot;
    std::unique_ptr<vb::PartFile> part;
    s.run({
        [&] {
            frontPage();
            shot = main_.grab().toImage();
            QApplication::clipboard()->setImage(shot);
            vb::DoEvents();
        },
        [&] {
            // Through a part file: a bitmap that cannot be written whole leaves the older one,
            // and a name that is no regular file (a FIFO would hold the program) is refused.
            QString reason;
            part = vb::PartFile::create(vb::joinPath(folder, file), reason);
            if (!part || shot.isNull() || !shot.save(part.get(), "BMP") || !part->finish().isEmpty()) {
                part.reset();
                vb::raise(vb::err::PathFileAccess);
            }
        },
    });
    // Another run may have taken the name since it was confirmed: its bitmap is replaced only
    // when the user says so, else the picture taken goes under a name asked for again. What
    // is not placed goes with the part file.
    while (part) {
        int error = 0;
        if (!s.step([&] {
                const QString path = vb::joinPath(folder, file);
                const auto fail = [&] {
                    part.reset();
                    vb::raise(vb::err::PathFileAccess);
                };
                // Only a bitmap is replaced, never a folder or FIFO another run put there.
                if (over && !vb::notAFile(path).isEmpty())
                    fail();
                error = part->place(over ? vb::PartFile::Placing::Over : vb::PartFile::Placing::New, path);
                if (error != 0 && (over || error != EEXIST))
                    fail();
            })
            || !part)
            return;
        if (error == 0) {
            vb::DoEvents();
            return;
        }
        bool yes = false;
        if (!s.step([&] { yes = question(); }))
            return;
        if (yes)
            over = true;
        else if (!chooseName())
            return;
    }
}

// ---- 13: the page for the word processor ---------------------------------------------------

void PageCommands::pageToDocument()
{
    const QString title = main_.stbMAIN()->panel(13)->text();
    vb::ErrorScope s = panelScope(title);
    ui::Hourglass wait;
    pages::Page* page = frontPage();
    if (!page)
        return;
    std::vector<NamedPicture> pictures;
    QString path;
    bool written = false;
    bool opened = false;
    s.run({
        [&] {
            for (const pages::Picture& p : page->pictures()) {
                if (!p.box || !p.box->isVisibleTo(page->window()))
                    continue;
                const QString name = p.box->objectName().isEmpty() ? QStringLiteral("picBILD%1").arg(p.number)
                                                                   : p.box->objectName();
                pictures.push_back({name, p.box->surface().image()});
            }
        },
        [&] {
            // An earlier document of the page is kept: the new one takes the next number. Any
            // entry takes a name, since none is ever replaced.
            const QString folder = jpgFolder();
            const auto freeName = [&] {
                return vb::joinPath(folder, pageDocumentName(main_.stbMAIN()->panel(6)->text(), page->pageNumber(),
                                                             main_.SPRACHE(), [&](const QString& name) {
                                                                 return outputEntry(vb::joinPath(folder, name))
                                                                        != OutputEntry::None;
                                                             }));
            };
            path = freeName();
            // Through a part file: a document that cannot be written whole leaves nothing.
            QString reason;
            std::unique_ptr<vb::PartFile> part = vb::PartFile::create(path, reason);
            if (!part)
                vb::raise(vb::err::PathFileAccess);
            writePageDocument(*part, pictures);
            if (!part->finish().isEmpty())
                vb::raise(vb::err::PathFileAccess);
            // Another run that took the name meanwhile keeps its document: this one takes the
            // next free number.
            while (true) {
                if (beforePlacing_)
                    beforePlacing_(path);
                const int error = part->place(vb::PartFile::Placing::New, path);
                if (error == 0)
                    break;
                if (error != EEXIST)
                    vb::raise(vb::err::PathFileAccess);
                path = freeName();
            }
            written = true;
        },
    });
    // A document that was not written is neither opened nor reported as saved.
    if (!written)
        return;
    s.run({
        [&] {
            if (!pictures.empty())
                QApplication::clipboard()->setImage(pictures.back().image);
        },
        [&] {
            const auto& open = main_.environment().openDocument;
            opened = open && open(path);
            if (!opened) {
                const bool en = main_.SPRACHE() == 1;
                vb::MsgBox((en ? QStringLiteral("The document was saved as:") : QStringLiteral("Das Dokument wurde gespeichert unter:"))
                               + kCrLf + path,
                           vb::vbOKOnly + vb::vbInformation, title);
            }
        },
    });
}

// ---- 15: close the pages -------------------------------------------------------------------

void PageCommands::closePages()
{
    vb::ErrorScope s = panelScope(main_.stbMAIN()->panel(15)->text());
    ui::Hourglass wait;
    s.run({
        [&] {
            // The start screen stays; an input form being edited is left to its own panels.
            const QWidget* start = main_.autostart();
            const QWidget* form = main_.inputCommands().form();
            for (QMdiSubWindow* sub : main_.mdiArea()->subWindowList()) {
                if (sub->widget() && (sub->widget() == start || sub->widget() == form))
                    continue;
                delete sub;
            }
        },
        [&] { pagesGone(); },
    });
}

void PageCommands::pageClosed(const QWidget* window)
{
    // Until its window is deleted the registry would still offer the page.
    pages::PageRegistry& reg = main_.pages();
    for (pages::Page* p : reg.pages()) {
        if (p->window() == window)
            reg.remove(*p);
    }
    if (reg.pages().empty()) {
        pagesGone();
        return;
    }
    // The area chooses the window in front only as the closed one goes, and by the focus: it
    // skips a page that the chooser or the page key hid and may take the start screen. Once
    // the close is done, a page left comes in front whatever it chose.
    QMetaObject::invokeMethod(this, [this] { frontPage(); }, Qt::QueuedConnection);
}

pages::Page* PageCommands::frontPage()
{
    const auto shown = [](pages::Page* p) {
        const QWidget* sub = p->window()->parentWidget();
        return sub && !sub->isHidden();
    };
    pages::Page* active = activePage();
    if (active && shown(active))
        return active;
    const std::vector<pages::Page*> loaded = main_.pages().pages();
    if (loaded.empty())
        return nullptr;
    const auto it = std::find_if(loaded.begin(), loaded.end(), shown);
    pages::Page* page = it != loaded.end() ? *it : loaded.front();
    main_.pageHost().showPage(*page);
    return page;
}

void PageCommands::pagesGone()
{
    for (int n = 10; n <= 15; ++n)
        main_.stbMAIN()->panel(n)->setVisible(false);
    main_.menuItem(QStringLiteral("mnuDATEI"))->setEnabled(true);
    main_.menuItem(QStringLiteral("mnuEXTRAS"))->setEnabled(true);
}

} // namespace shell
