/*
 * Lets the user pick one loaded page by number, shows it and hides the other listed pages. The
 * constructor takes a snapshot of the host's registry in page order, and an entry's position plus
 * one is the number the user types. Activation places the dialog and selects the number; leaving
 * the field or pressing OK corrects it through pageFieldValue. OK then checks each entry against
 * the registry again, because pages can close while this non-modal dialog is open, and ends by
 * closing the dialog, which deletes it.
 */
#include "shell/frmanzeigen.h"

#include "pages/host.h"
#include "pages/page.h"
#include "pages/registry.h"
#include "platform/ui/boundary.h"
#include "platform/ui/fonts.h"
#include "platform/vb/runtime.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

// With a count of 4, "7" gives "4", "0" gives "1", "2.5" rounds to the even "2", and an empty or
// non-numeric text gives "1".
QString pageFieldValue(const QString& text, int count)
{
    double v = 0;
    if (!vb::parseNumber(text, v))
        return QStringLiteral("1");
    double n = vb::Round(v);
    if (n >= count)
        n = count;
    // The lower limit comes last so that it wins when count is 0: n is first cut to 0 and then
    // raised to 1. The result is therefore at least "1", even with no page to show.
    if (n < 1)
        n = 1;
    return QString::number(static_cast<long long>(n));
}

frmANZEIGEN::frmANZEIGEN(pages::PageHost& host, QWidget* current, QWidget* owner)
    : QDialog(owner), host_(host)
{
    setObjectName(QStringLiteral("frmANZEIGEN"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const QFont f = ui::arialFont(11.25);
    setFont(f);
    const bool en = host.sprache() == 1;
    setWindowTitle(en ? QStringLiteral("Show") : QStringLiteral("Anzeigen"));

    lblSEITEN_[0] = new QLabel(en ? QStringLiteral("Available Pages:") : QStringLiteral("Vorhandene Seiten:"), this);
    lblSEITEN_[1] = new QLabel(this);
    QFont bold = f;
    bold.setBold(true);
    lblSEITEN_[1]->setFont(bold);
    lblSEITE_ = new QLabel(en ? QStringLiteral("Show Page Nr.: ") : QStringLiteral("Anzeigen: "), this);
    txtSEITE_ = new QLineEdit(this);
    txtSEITE_->setObjectName(QStringLiteral("txtSEITE"));
    txtSEITE_->setMaxLength(1);
    txtSEITE_->setAlignment(Qt::AlignRight);
    txtSEITE_->setFixedWidth(txtSEITE_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 3);
    // The filter is how the dialog learns that the field lost the focus; without it a wrong number
    // would stay visible until OK.
    txtSEITE_->installEventFilter(this);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setDefault(true);
    cmdABBRECHEN_ = new QPushButton(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(lblSEITEN_[0], 0, 0);
    grid->addWidget(lblSEITEN_[1], 0, 1);
    grid->addWidget(lblSEITE_, 1, 0);
    grid->addWidget(txtSEITE_, 1, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addStretch();
    buttons->addWidget(cmdABBRECHEN_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(line);
    all->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, ui::guard("cmdOK_Click", [this] { cmdOK_Click(); }));
    connect(cmdABBRECHEN_, &QPushButton::clicked, this,
            ui::guard("cmdABBRECHEN_Click", [this] { cmdABBRECHEN_Click(); }));

    // The pages in page order.
    for (pages::Page* p : host.registry().pages())
        SEITEN_.push_back({p, QPointer<QWidget>(p->window())});
    // The field starts with the number of the page in front. When no entry matches, it stays empty
    // and becomes "1" once txtSEITE_LostFocus runs.
    for (std::size_t i = 0; i < SEITEN_.size(); ++i) {
        if (current && SEITEN_[i].window == current)
            txtSEITE_->setText(QString::number(i + 1));
    }
    lblSEITEN_[1]->setText(QString::number(SEITEN_.size()));
}

bool frmANZEIGEN::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        ui::guarded("Form_Activate", [this] { Form_Activate(); });
    return QDialog::event(e);
}

bool frmANZEIGEN::eventFilter(QObject* watched, QEvent* e)
{
    // The event is passed on afterwards, so the line edit still does its own focus handling.
    if (watched == txtSEITE_ && e->type() == QEvent::FocusOut)
        ui::guarded("txtSEITE_LostFocus", [this] { txtSEITE_LostFocus(); });
    return QDialog::eventFilter(watched, e);
}

void frmANZEIGEN::Form_Activate()
{
    // Near the lower right corner of the screen.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // On a 1920 x 1080 screen starting at 0,0, a dialog of 300 x 150 goes to x = 1920 - 450 =
        // 1470 and y = 1080 - 300 = 780. This runs at each activation, so a dialog the user has
        // moved jumps back here.
        const QRect r = s->geometry();
        move(r.left() + int(r.width() - 1.5 * width()), r.top() + r.height() - 2 * height());
    }
    txtSEITE_->setFocus(Qt::OtherFocusReason);
    // The field holds a single character, so the old digit must be selected for a typed one to
    // replace it.
    txtSEITE_->setSelection(0, 1);
}

void frmANZEIGEN::txtSEITE_LostFocus()
{
    txtSEITE_->setText(pageFieldValue(txtSEITE_->text(), static_cast<int>(SEITEN_.size())));
}

void frmANZEIGEN::cmdOK_Click()
{
    // OK by Enter leaves the focus in the field: the number is held within the pages here
    // too, so that a page is always shown. A page closed meanwhile gives way to the first
    // one still loaded.
    txtSEITE_LostFocus();
    // Page number 1 is entry 0. With an empty list k is 0 as well, both loops below do nothing,
    // and the dialog just closes.
    std::size_t k = static_cast<std::size_t>(txtSEITE_->text().toInt() - 1);
    if (k < SEITEN_.size() && !loaded(SEITEN_[k])) {
        // The search ends at the first loaded entry. If there is none, k equals the list's size
        // and matches no entry below, so no page is shown.
        for (k = 0; k < SEITEN_.size() && !loaded(SEITEN_[k]); ++k) {
        }
    }
    for (std::size_t i = 0; i < SEITEN_.size(); ++i) {
        // An entry that is no longer loaded must be skipped before its page pointer is
        // dereferenced, as the page may already be deleted.
        if (!loaded(SEITEN_[i]))
            continue;
        if (i == k)
            host_.showPage(*SEITEN_[i].page);
        else
            host_.hidePage(*SEITEN_[i].page);
    }
    close();
}

// The page pointer is compared but not dereferenced, so the test also works for a page that is
// gone. Both tests are needed: the window pointer clears itself on deletion, while the registry
// shows a closed page whose window still exists.
bool frmANZEIGEN::loaded(const Entry& e) const
{
    if (!e.window)
        return false;
    const std::vector<pages::Page*> now = host_.registry().pages();
    return std::find(now.begin(), now.end(), e.page) != now.end();
}

void frmANZEIGEN::cmdABBRECHEN_Click()
{
    close();
}

} // namespace shell
