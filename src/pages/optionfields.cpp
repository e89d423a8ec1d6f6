/*
 * Builds the controls of the option dialogs, moves load scales between table and boxes, and checks
 * number fields. A scale travels from E4 through loadScales into its box as a value per 10 mm, and
 * storeEnteredScales takes back only texts that changed, converting them on the way to the table.
 * FieldWatch checks single fields as the focus moves and all of them for OK.
 */
#include "pages/optionfields.h"

#include "platform/ui/fonts.h"
#include "platform/vb/boxtexts.h"

#include "platform/ui/boundary.h"
#include "platform/ui/twips.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

namespace pages {

int px(int twips)
{
    return ui::twipsToPixels(twips);
}

QWidget* place(QWidget* w, int left, int top, int width, int height)
{
    w->move(px(left), px(top));
    if (width > 0)
        w->resize(px(width), height > 0 ? px(height) : w->sizeHint().height());
    else
        w->adjustSize();
    return w;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, bool bold)
{
    auto* l = new QLabel(text, parent);
    // The font comes before at, which sizes the label to its text.
    if (bold)
        l->setFont(ui::arialFont(9, true));
    return at(l, left, top);
}

QLabel* greek(QWidget* parent, const QString& letter, int left, int top)
{
    auto* l = new QLabel(letter, parent);
    l->setFont(ui::arialFont(9.75));
    return at(l, left, top);
}

QLineEdit* textBox(QWidget* parent, int left, int top, int width, int height)
{
    auto* t = new QLineEdit(parent);
    t->setAlignment(Qt::AlignRight);
    return at(t, left, top, width, height);
}

void angleLabel(QWidget* parent, const QString& axis, int left, int top, int axisTop)
{
    greek(parent, QStringLiteral("α"), left, top);
    auto* sub = label(parent, axis, left + 150, axisTop);
    sub->setFont(ui::arialFont(7));
    // label sized it for the 9 point font, so the smaller one needs a new fit.
    sub->adjustSize();
}

QString scaleText(float scale)
{
    return vb::CStr(vb::Variant(vb::Round(vb::divideSingle(10.0f, scale), 3)));
}

std::optional<float> enteredScale(const QString& text, const QString& shown)
{
    // A stored 3 is shown as 10 / 3 = 3.333; read back, it would become 10 / 3.333 = 3.0003.
    if (text == shown)
        return std::nullopt;
    return vb::CSng(vb::Variant(text));
}

bool loadScales(vb::ErrorScope& s, store::clsDATEN& E4, std::span<const ScaleField> fields)
{
    for (const ScaleField& f : fields)
        if (!s.step([&] { E4.DTVS(QString::fromLatin1(f.column), *f.scale); }))
            return false;
    for (const ScaleField& f : fields)
        if (!s.step([&] { f.box->setText(scaleText(*f.scale)); }))
            return false;
    return true;
}

bool storeEnteredScales(OkSteps& ok, store::clsDATEN& E4, std::span<const ScaleField> fields,
                        std::span<const QString> shown)
{
    // Stays false for a box left as opened and for one whose step raised an error, so the second
    // loop skips both. As the boxes are read before anything is stored, a Cancel while reading
    // leaves E4 untouched.
    std::vector<bool> entered(fields.size(), false);
    for (size_t i = 0; i < fields.size(); ++i)
        if (!ok.step([&] {
                // On a change the dialog's scale becomes the entered value per 10 mm, no longer
                // the mm per unit that loadScales read; storedScale converts it below.
                if (const auto v = enteredScale(fields[i].box->text(), shown[i])) {
                    *fields[i].scale = *v;
                    entered[i] = true;
                }
            }))
            return false;
    // The table holds millimetres of drawing per unit, within the limits the pages hold it to.
    for (size_t i = 0; i < fields.size(); ++i)
        if (entered[i]
            && !ok.step([&] { E4.DVTS(QString::fromLatin1(fields[i].column), storedScale(*fields[i].scale)); }))
            return false;
    return true;
}

OkSteps::OkSteps(const QString& caption)
    : wait_(std::in_place), scope_((vb::kLaufzeitFehler + QStringLiteral(":")), caption, vb::vbExclamation)
{
    scope_.beforeBox([this] { wait_.reset(); });
}

FieldWatch::FieldWatch(QObject* parent, std::vector<QLineEdit*> fields, std::array<const QWidget*, 2> buttons,
                       std::function<bool(size_t)> check)
    : QObject(parent), fields_(std::move(fields)), buttons_(buttons), check_(std::move(check))
{
    for (QLineEdit* t : fields_)
        t->installEventFilter(this);
}

bool FieldWatch::allPass(QTabWidget* tabs) const
{
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (check_(i))
            continue;
        QLineEdit* t = fields_[i];
        // The tab comes to the front first, because a field on a hidden tab can't take the focus.
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->widget(tab)->isAncestorOf(t))
                tabs->setCurrentIndex(tab);
        t->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool FieldWatch::eventFilter(QObject* watched, QEvent* e)
{
    // checking_ keeps out the focus changes that the check's own message box causes.
    if (e->type() != QEvent::FocusOut || checking_ || stopped_)
        return false;
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
        && reason != Qt::ShortcutFocusReason)
        return false;
    // By the time of FocusOut, Qt already reports the widget that gains the focus.
    const QWidget* next = QApplication::focusWidget();
    if (next == buttons_[0] || next == buttons_[1])
        return false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        QLineEdit* t = fields_[i];
        if (t != watched)
            continue;
        checking_ = true;
        bool ok = true;
        ui::guarded("Validate", [&] { ok = check_(i); });
        checking_ = false;
        // Delayed until the running focus change is over, which would otherwise take the focus
        // away again; with t as context the call is dropped if the field is deleted first.
        if (!ok)
            QTimer::singleShot(0, t, [t] {
                t->setFocus(Qt::OtherFocusReason);
                t->selectAll();
            });
    }
    return false;
}

} // namespace pages
