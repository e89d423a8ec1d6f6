/*
 * Collects layout and colour choices for a page and applies them on OK. preset() copies a page's
 * settings into two tags and two colours; the tags reach the check boxes only when Form_Activate
 * runs, on showing and on each activation. The colour buttons change the dialog's own copies, and
 * nothing touches a page until cmdOK_Click asks activePage_ for the target. That target is looked
 * up at that moment, so it can differ from the page that supplied the preset. Call preset() before
 * showing the dialog, or the boxes start from the default tags.
 */
#include "shell/frmkontext.h"

#include "pages/page.h"
#include "platform/ui/boundary.h"
#include "platform/ui/hourglass.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/vb/runtime.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

// The dialog has no parent, so no other widget owns it; closing it is what deletes it. Code that
// keeps a pointer to it must expect that pointer to become invalid after OK, Cancel or the close
// box.
frmKONTEXT::frmKONTEXT(int sprache, std::function<pages::Page*()> activePage)
    : QDialog(nullptr), activePage_(std::move(activePage))
{
    setObjectName(QStringLiteral("frmKONTEXT"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    const QFont f = ui::arialFont(9);
    setFont(f);
    const bool en = sprache == 1;
    setWindowTitle(en ? QStringLiteral("context menue of page") : QStringLiteral("Kontextmenü Seite"));
    colorTitle_[0] = en ? QStringLiteral("color of page") : QStringLiteral("Seitenfarbe");
    colorTitle_[1] = en ? QStringLiteral("color of pictureboxes") : QStringLiteral("Pictureboxfarben");

    fraSKALEN_ = new QGroupBox(en ? QStringLiteral("page layout") : QStringLiteral("Seitenlayout"), this);
    QFont bold = f;
    bold.setBold(true);
    fraSKALEN_->setFont(bold);
    cmdFARBEN_[0] = new QPushButton(colorTitle_[0], fraSKALEN_);
    cmdFARBEN_[1] = new QPushButton(colorTitle_[1], fraSKALEN_);
    chkBOKF_ = new QCheckBox(en ? QStringLiteral("draw head and foot line ") : QStringLiteral("Kopf / Fußzeile darstellen"),
                             fraSKALEN_);
    chkBOKFS_ = new QCheckBox(en ? QStringLiteral("draw page numbering ") : QStringLiteral("Seitennummerierung darstellen"),
                              fraSKALEN_);
    // Only the frame's caption is bold.
    QFont plain = f;
    plain.setBold(false);
    for (QWidget* w : {static_cast<QWidget*>(cmdFARBEN_[0]), static_cast<QWidget*>(cmdFARBEN_[1]),
                       static_cast<QWidget*>(chkBOKF_), static_cast<QWidget*>(chkBOKFS_)})
        w->setFont(plain);
    chkBOKF_->setChecked(true);
    chkBOKFS_->setChecked(true);
    chkBOKFS_->setEnabled(true);
    auto* inner = new QVBoxLayout(fraSKALEN_);
    inner->addWidget(cmdFARBEN_[0]);
    inner->addWidget(cmdFARBEN_[1]);
    inner->addWidget(chkBOKF_);
    inner->addWidget(chkBOKFS_);

    auto* fraSCHALTFLAECHEN = new QGroupBox(this);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), fraSCHALTFLAECHEN);
    cmdOK_->setDefault(true);
    cmdABBRECHEN_ = new QPushButton(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"), fraSCHALTFLAECHEN);
    auto* buttons = new QHBoxLayout(fraSCHALTFLAECHEN);
    buttons->addWidget(cmdOK_);
    buttons->addStretch();
    buttons->addWidget(cmdABBRECHEN_);

    auto* all = new QVBoxLayout(this);
    all->addWidget(fraSKALEN_);
    all->addWidget(fraSCHALTFLAECHEN);

    // The default colour chooser. An invalid colour means the user cancelled; false is then
    // returned and the caller's colour is left as it was.
    colorDialog_ = [this](int32_t& color, const QString& title) {
        const QColor c = QColorDialog::getColor(ui::toQColor(color), this, title);
        if (!c.isValid())
            return false;
        color = vb::RGB(c.red(), c.green(), c.blue());
        return true;
    };

    // Connected after the boxes got their initial ticks, so chkBOKF_Click does not run during
    // construction.
    connect(chkBOKF_, &QCheckBox::toggled, this, ui::guard("chkBOKF_Click", [this](bool) { chkBOKF_Click(); }));
    connect(cmdFARBEN_[0], &QPushButton::clicked, this, ui::guard("cmdFARBEN_Click", [this] { cmdFARBEN_Click(0); }));
    connect(cmdFARBEN_[1], &QPushButton::clicked, this, ui::guard("cmdFARBEN_Click", [this] { cmdFARBEN_Click(1); }));
    connect(cmdOK_, &QPushButton::clicked, this, ui::guard("cmdOK_Click", [this] { cmdOK_Click(); }));
    connect(cmdABBRECHEN_, &QPushButton::clicked, this, ui::guard("cmdABBRECHEN_Click", [this] { cmdABBRECHEN_Click(); }));
}

// Only the stored values change here, not the visible boxes. On a dialog that is already active
// the new tags show at its next activation.
void frmKONTEXT::preset(const pages::Page& page)
{
    tagBOKF_ = page.HBOKF() ? QStringLiteral("1") : QStringLiteral("0");
    tagBOKFS_ = page.HBOKFS() ? QStringLiteral("1") : QStringLiteral("0");
    color_[0] = page.backColor();
    color_[1] = page.pictureBackColor();
}

bool frmKONTEXT::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
        // 20 mm from the left and 35 mm from the top of the screen.
        if (!isMinimized()) {
            const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
            // Pixels per millimetre, from 25.4 mm to the inch. At 96 dpi this is about 3.78, so 20
            // mm gives 75.6 and 35 mm gives 132.3, rounded to 76 and 132 pixels. Without a screen,
            // 96 dpi and the origin 0,0 are assumed.
            const double px = s ? s->logicalDotsPerInch() / 25.4 : 96 / 25.4;
            const QPoint origin = s ? s->geometry().topLeft() : QPoint();
            move(origin + QPoint(int(20 * px + 0.5), int(35 * px + 0.5)));
        }
        // Showing presets the boxes itself and does not wait for the window to be activated.
        ui::guarded("Form_Activate", [this] { Form_Activate(); });
        break;
    case QEvent::WindowActivate:
        ui::guarded("Form_Activate", [this] { Form_Activate(); });
        break;
    default:
        break;
    }
    return QDialog::event(e);
}

void frmKONTEXT::Form_Activate()
{
    // The page's preset replaces what was ticked before the dialog lost the focus.
    chkBOKF_->setChecked(tagBOKF_.toInt() == 1);
    // Must follow the line above: a change of chkBOKF_ runs chkBOKF_Click, which sets this box to
    // the same state. With tags "1" and "0" and both boxes clear, the first line ticks both and
    // this one clears the numbering again; in reverse order it would stay ticked.
    chkBOKFS_->setChecked(tagBOKFS_.toInt() == 1);
}

// Page numbering depends on the header and footer. Clearing that box clears and locks the
// numbering; ticking it unlocks and ticks the numbering, whatever its state was before.
void frmKONTEXT::chkBOKF_Click()
{
    const bool on = chkBOKF_->isChecked();
    chkBOKFS_->setEnabled(on);
    chkBOKFS_->setChecked(on);
}

void frmKONTEXT::cmdFARBEN_Click(int index)
{
    // The chooser works on a copy, so color_ changes only when it returns true. Unlike the ticks,
    // a chosen colour survives the next Form_Activate, which does not touch color_.
    int32_t c = color_[index];
    if (colorDialog_ && colorDialog_(c, colorTitle_[index]))
        color_[index] = c;
}

void frmKONTEXT::cmdOK_Click()
{
    {
        // The inner block ends the hourglass's life before close() is called, so it covers just
        // the work of the page.
        ui::Hourglass wait;
        int32_t FARBEMDI = color_[0];
        int32_t FARBEPIC = color_[1];
        bool HBOKF = chkBOKF_->isChecked();
        bool HBOKFS = chkBOKFS_->isChecked();
        // The choices go to the page active now; a start screen or input form takes none.
        if (pages::Page* p = activePage_ ? activePage_() : nullptr)
            p->KONTEXT(HBOKF, HBOKFS, FARBEMDI, FARBEPIC);
    }
    close();
}

void frmKONTEXT::cmdABBRECHEN_Click()
{
    close();
}

} // namespace shell
