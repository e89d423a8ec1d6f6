/*
 * Draws a report page's header and footer on its own surface and turns window events into page
 * actions. Option changes, and width changes while the header is on, lead to KOPFFUSSAUSGABE,
 * which reads the stored flags and the set's head. Pictures are redrawn through the derived page,
 * after the surface has been cleared.
 */
#include "pages/pagewindow.h"

#include "draw2d/kopffuss.h"
#include "pages/headerfooter.h"
#include "pages/host.h"
#include "pages/keys.h"
#include "pages/sethead.h"
#include "platform/ui/boundary.h"
#include "store/yield.h"

#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>

namespace pages {

namespace {
// A page laid out tiny for a moment (a child window on its way to maximised) is not drawn into.
constexpr int kSmallestHeaderWidth = 200;
} // namespace

PageWindow::PageWindow(PageHost& host, QWidget* parent) : surface::PictureBox(parent), host_(host) {}

PageWindow::~PageWindow() = default;

void PageWindow::KONTEXT(bool& HBOKF, bool& HBOKFS, int32_t& FARBEMDI, int32_t& FARBEPIC)
{
    surface().setBackColor(FARBEMDI);
    for (const Picture& p : pictures())
        p.box->surface().setBackColor(FARBEPIC);
    // Stored before any drawing, because KOPFFUSSAUSGABE takes hbokfs_ from the member, not from
    // the argument.
    hbokf_ = HBOKF;
    hbokfs_ = HBOKFS;
    surface().cls();
    if (hbokf_)
        KOPFFUSSAUSGABE(0);
    redrawPictures();
}

int32_t PageWindow::backColor() const
{
    return const_cast<PageWindow*>(this)->surface().backColor();
}

void PageWindow::KOPFFUSSAUSGABE(int16_t OBJ)
{
    const SetHead& set = setHead();
    // The qualifier is needed: inside the class the plain name finds the member, which hides the
    // namespace's function.
    pages::KOPFFUSSAUSGABE(OBJ, surface(), host_, kopffuss_,
                           {set.KEN, set.KOM, hbokfs_, int16_t(pageNumber())});
}

int PageWindow::pageKey() const
{
    return pageNumber() == InputGraphicsPage ? kKeyPageUp : kKeyPageDown;
}

void PageWindow::Form_KeyDown(int KeyCode, int Shift)
{
    const int other = pageNumber() == InputGraphicsPage ? ResultPage : InputGraphicsPage;
    runPageKey(*this, host_, KeyCode, Shift, pageKey(), other);
}

void PageWindow::Form_Click()
{
    host_.showPageOptions(*this);
}

void PageWindow::Form_Activate()
{
    host_.setPanelVisible(14, false);
}

bool PageWindow::yield()
{
    // The event loop may delete this page, which sets the QPointer to null. After false a caller
    // must return without touching any member.
    QPointer<PageWindow> self(this);
    store::yieldToEventLoop();
    return !self.isNull();
}

void PageWindow::resizeEvent(QResizeEvent* e)
{
    // A change of height alone (800x600 to 800x500) stops at the test below, as does a width of
    // 199.
    surface::PictureBox::resizeEvent(e);
    // The header and footer span the page: once built, they follow a change of its width.
    if (!kopffuss_ || !hbokf_ || e->size().width() == e->oldSize().width()
        || e->size().width() < kSmallestHeaderWidth)
        return;
    ui::guarded("Form_Resize", [&] { KOPFFUSSAUSGABE(0); });
}

void PageWindow::mousePressEvent(QMouseEvent* e)
{
    clickStarted_ = e->button() == Qt::LeftButton;
}

void PageWindow::mouseReleaseEvent(QMouseEvent* e)
{
    // A click on the page between the pictures: the page options.
    const bool click = clickStarted_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Reset before Form_Click runs, so a release without a new press opens nothing and no member
    // is touched afterwards.
    clickStarted_ = false;
    if (click)
        ui::guarded("Form_Click", [&] { Form_Click(); });
}

void PageWindow::showEvent(QShowEvent* e)
{
    surface::PictureBox::showEvent(e);
    activation_.shown(*this, [this] { Form_Activate(); });
}

} // namespace pages
