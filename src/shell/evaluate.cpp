#include "shell/evaluate.h"

#include "compute/clsBERECHNEN.h"
#include "shell/computefeedback.h"
#include "shell/drawingoptionswatch.h"
#include "shell/core/rules.h"
#include "shell/core/shared.h"
#include "pages/host.h"
#include "pages/page.h"
#include "pages/registry.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/mdiseite1.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/ui/hourglass.h"
#include "platform/vb/system.h"
#include "platform/vb/runtime.h"
#include "shell/frmmain.h"
#include "shell/stbmain.h"
#include "shell/storedresults.h"
#include "store/session.h"
#include "store/storedflag.h"
#include "store/wholenumber.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <optional>

namespace shell {

namespace {

QProgressBar* barOf(frmMAIN& m)
{
    return vb::object(m.autostart()).pgbBERECHNEN();
}

// The active set's ID as stored (the third column, without a declared type): a fraction is
// refused, not rounded to another set whose results header would then be replaced.
int32_t storedId(const db::Recordset& rs)
{
    return store::setId(rs.value(2));
}

// Makes a page and runs its load; nullptr when the page went away while it drew.
template <class P>
pages::Page* loadNew(pages::PageHost& host)
{
    QPointer<P> page = new P(host);
    try {
        page->Form_Load();
    } catch (...) {
        delete page.data(); // a half-built page is not shown
        throw;
    }
    return page ? page.data() : nullptr;
}

} // namespace

EvaluateCommands::EvaluateCommands(frmMAIN& main) : main_(main)
{
    setLoader(pages::InputGraphicsPage, loadNew<pages::input::mdiESEITE1>);
    setLoader(pages::ResultPage, loadNew<pages::result::mdiSEITE1>);
}

// ---- the menu opens --------------------------------------------------------------------

void EvaluateCommands::mnuAUSWERTEN_Click()
{
    const auto item = [this](const char* name) { return main_.menuItem(QString::fromLatin1(name)); };
    // MBerechnen and FBerechnen have no command: never offered.
    const auto offer = [&](const core::EvaluateOffer& o) {
        item("mnuEINGABEGRAFIK")->setEnabled(o.inputGraphics);
        item("mnuBERECHNEN")->setEnabled(o.storedResults);
        item("mnuMBERECHNEN")->setEnabled(false);
        item("mnuFBERECHNEN")->setEnabled(false);
        item("mnuNEUBERECHNEN")->setEnabled(o.compute);
    };
    vb::ErrorScope s(core::detail::kErrPrefix, item("mnuAUSWERTEN")->text());
    ui::Hourglass wait;
    // Nothing stays offered from an earlier opening (another set, whose results were shown):
    // what cannot be read now is not offered.
    offer({});
    vb::Handle<db::Recordset> rs;
    vb::Handle<db::Recordset> a1;
    int count = 0;
    int32_t id = 0;
    bool boneu = true;
    if (!s.run({
            [&] {
                rs = vb::object(main_.session().cnnX)
                         .openRecordset(QStringLiteral("SELECT [ID],[KEN],+[ID] FROM [E1] WHERE [AKT]=true"));
            },
            [&] {
                int n = 0;
                if (!rs->eof()) {
                    rs->MoveLast();
                    n = rs->RecordCount();
                }
                // A set whose ID cannot be read counts as none: nothing is done for another.
                if (n == 1)
                    id = storedId(*rs);
                count = n;
            },
            [&] { rs->close(); },
        }))
        return;
    if (count == 1) {
        if (!s.run({
                [&] {
                    a1 = main_.session().cnnX->openRecordset(QStringLiteral("SELECT [ID],[BONEU] FROM [A1] WHERE [ID]=")
                                                             + QString::number(id));
                },
                [&] {
                    if (a1->eof()) {
                        a1->AddNew();
                        a1->setValue(QStringLiteral("ID"), vb::Variant(id));
                        a1->setValue(QStringLiteral("BONEU"), vb::Variant(true));
                        a1->Update();
                    }
                },
                [&] {
                    boneu = store::storedFlag(QStringLiteral("A1"), QStringLiteral("BONEU"),
                                              a1->value(QStringLiteral("BONEU")))
                                .value_or(false);
                },
                [&] { a1->close(); },
            }))
            return;
    }
    s.run([&] { offer(core::evaluateOffer(count, boneu)); });
}

// ---- the page commands -----------------------------------------------------------------

void unloadPage(pages::Page& page)
{
    QWidget* w = page.window();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        delete sub;
    else
        delete w;
}

pages::Page* EvaluateCommands::loadPage(int pageNumber)
{
    pages::PageRegistry& reg = main_.pages();
    // A page loaded before is drawn afresh, so that no stale picture is shown.
    if (pages::Page* old = reg.page(pageNumber))
        unloadPage(*old);
    const auto it = loaders_.find(pageNumber);
    if (it == loaders_.end() || !it->second)
        vb::raise(vb::err::CannotCreateObject);
    // A first drawing or build stores load scales that the other page shows too.
    const DrawingOptionsWatch options(main_.session());
    try {
        pages::Page* page = it->second(main_.pageHost());
        if (page)
            options.redrawOthers(reg, page);
        return page;
    } catch (...) {
        // A half-built page is not shown.
        if (pages::Page* half = reg.page(pageNumber))
            unloadPage(*half);
        throw;
    }
}

void EvaluateCommands::showPage(int pageNumber)
{
    main_.pageHost().showPage(vb::object(main_.pages().page(pageNumber)));
}

void EvaluateCommands::showPagePanels()
{
    // Panel 14 has no command: it stays hidden.
    for (int n = 10; n <= 15; ++n) {
        StatusPanel* p = main_.stbMAIN()->panel(n);
        p->setVisible(n != 14);
        p->setBevel(StatusPanel::Raised);
    }
}

// No second command while the page loads; the bar shows its progress. Disabling the main
// window disables its menus too, and enabling it again would enable every menu (File over
// shown pages, Grafic Tools): their own states are kept for enableMain().
void EvaluateCommands::startPageCommand()
{
    if (main_.isEnabled()) {
        menuStates_.clear();
        for (QMenu* m : main_.menuBar()->findChildren<QMenu*>())
            menuStates_.emplace_back(m->menuAction(), m->menuAction()->isEnabled());
        front_ = main_.mdiArea()->currentSubWindow();
    }
    main_.setEnabled(false);
    barOf(main_)->setVisible(true);
}

void EvaluateCommands::enableMain()
{
    if (main_.isEnabled())
        return;
    main_.setEnabled(true);
    for (const auto& [action, on] : menuStates_) {
        if (action)
            action->setEnabled(on);
    }
    menuStates_.clear();
    // Disabling took the focus from the child window in front; without it back, the next
    // activation of the main window gives it to the first child, the start screen.
    if (front_) {
        main_.mdiArea()->setActiveSubWindow(front_);
        front_->setFocus();
    }
    front_.clear();
}

// The bar stands at 100 for a moment, then goes.
void EvaluateCommands::holdFullBar()
{
    QProgressBar* bar = barOf(main_);
    bar->setValue(100);
    vb::DoEvents();
    vb::Sleep(1500);
    bar->setVisible(false);
    bar->setValue(0);
}

// A page is shown: closing asks to save, and File waits until the pages are closed.
void EvaluateCommands::pagesShown()
{
    main_.setBOGEAENDERT(true);
    main_.menuItem(QStringLiteral("mnuDATEI"))->setEnabled(false);
}

// Every way out of a page command leaves the window usable and the bar hidden.
void EvaluateCommands::endPageCommand()
{
    enableMain();
    if (mdiAUTOSTART* a = main_.autostart()) {
        a->pgbBERECHNEN()->setValue(0);
        a->pgbBERECHNEN()->setVisible(false);
    }
}

namespace {

// Runs f, then the end of the page command, however f ends.
template <class F>
void pageCommand(F f, const std::function<void()>& end)
{
    struct End {
        const std::function<void()>& end;
        ~End() { end(); }
    } e{end};
    f();
}

} // namespace

void EvaluateCommands::mnuEINGABEGRAFIK_Click()
{
    pageCommand([this] {
        vb::ErrorScope s(core::detail::kErrPrefix, main_.menuItem(QStringLiteral("mnuEINGABEGRAFIK"))->text());
        ui::Hourglass wait;
        pages::Page* page = nullptr;
        if (!s.run({
                [&] { startPageCommand(); },
                [&] { page = loadPage(pages::InputGraphicsPage); },
            }))
            return;
        if (!page)
            return; // its load failed: nothing to show
        s.run({
            [&] { holdFullBar(); },
            [&] {
                enableMain();
                vb::DoEvents();
            },
            [&] { showPage(pages::InputGraphicsPage); },
            [&] { showPagePanels(); },
            [&] { pagesShown(); },
        });
    }, [this] { endPageCommand(); });
}

void EvaluateCommands::mnuBERECHNEN_Click()
{
    pageCommand([this] {
        vb::ErrorScope s(core::detail::kErrPrefix, main_.menuItem(QStringLiteral("mnuBERECHNEN"))->text());
        std::optional<ui::Hourglass> wait(std::in_place);
        pages::Page* page = nullptr;
        std::optional<StoredResults> verdict;
        if (!s.run({
                [&] {
                    startPageCommand();
                    vb::DoEvents();
                },
                // Only complete results of the input as it is stored are shown.
                [&] { verdict = checkStoredResults(main_.session()); },
            }))
            return;
        if (!verdict)
            return; // the reading has said why
        if (*verdict != StoredResults::Current) {
            wait.reset();
            vb::MsgBox(storedResultsRefusal(main_.SPRACHE(), *verdict), vb::vbOKOnly + vb::vbExclamation,
                       main_.menuItem(QStringLiteral("mnuBERECHNEN"))->text());
            return;
        }
        if (!s.run([&] {
                page = loadPage(pages::ResultPage);
                vb::DoEvents();
            }))
            return;
        if (!page)
            return;
        s.run({
            [&] {
                enableMain();
                showPage(pages::ResultPage);
            },
            [&] { showPagePanels(); },
            [&] { holdFullBar(); },
            [&] { pagesShown(); },
        });
    }, [this] { endPageCommand(); });
}

void EvaluateCommands::mnuNEUBERECHNEN_Click()
{
    pageCommand([this] {
        vb::ErrorScope s(core::detail::kErrPrefix, main_.menuItem(QStringLiteral("mnuNEUBERECHNEN"))->text());
        std::optional<ui::Hourglass> wait;
        vb::Handle<db::Recordset> rs;
        vb::Handle<db::Recordset> a1;
        std::optional<int32_t> id; // unset while unread: no step works on another set
        bool computed = false;
        pages::Page* page = nullptr;
        if (!s.run({
                [&] { startPageCommand(); },
                [&] {
                    rs = vb::object(main_.session().cnnX).openRecordset(
                        QStringLiteral("SELECT [ID],[KEN],+[ID] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]"));
                    rs->MoveFirst();
                    id = storedId(*rs);
                    rs->close();
                },
                // A new result header: BONEU True until the page was built from the results.
                [&] {
                    a1 = main_.session().cnnX->openRecordset(QStringLiteral("SELECT [ID],[BONEU] FROM [A1] WHERE [ID]=")
                                                   + QString::number(vb::object(id)));
                    if (!a1->eof()) {
                        a1->MoveFirst();
                        a1->Delete();
                    }
                    a1->AddNew();
                    a1->setValue(QStringLiteral("ID"), vb::Variant(*id));
                    a1->setValue(QStringLiteral("BONEU"), vb::Variant(true));
                    a1->Update();
                },
                [&] {
                    vb::DoEvents();
                    wait.emplace();
                },
                [&] {
                    ProgressBarFeedback progress(barOf(main_), main_.SPRACHE());
                    compute::clsBERECHNEN run(main_.session(), &progress);
                    computed = run.BERECHNUNG();
                },
            }))
            return;
        if (!computed)
            return;
        if (!s.run({
                [&] {
                    vb::DoEvents();
                    page = loadPage(pages::ResultPage);
                },
            }))
            return;
        // A page that did not load leaves BONEU True: the next showing builds it again.
        if (!page)
            return;
        s.run({
            [&] {
                vb::DoEvents();
                enableMain();
                showPage(pages::ResultPage);
                vb::DoEvents();
            },
            [&] { showPagePanels(); },
            [&] {
                a1->setValue(QStringLiteral("BONEU"), vb::Variant(false));
                a1->Update();
                a1->close();
            },
            [&] { holdFullBar(); },
            [&] { pagesShown(); },
        });
    }, [this] { endPageCommand(); });
}

} // namespace shell
