/*
 * Runs the life of an option dialog around one list of number fields. A derived dialog creates its
 * controls first and then calls watchFields, which joins its own fields with the five view fields
 * and hands their boxes to a FieldWatch. Focus changes and okMayStore both end in Validate, so a
 * field meets the same rule either way. Form_Unload stops the watch and closes the tables.
 */
#include "pages/optiondialog.h"

#include "platform/ui/fonts.h"
#include "platform/ui/boundary.h"

#include <QLineEdit>
#include <QPushButton>

namespace pages {

OptionDialog::OptionDialog(const QString& name, const QString& caption, int sprache, QWidget* owner)
    : QDialog(owner)
{
    SPRACHE = int16_t(sprache);
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(ui::arialFont(9));
}

void OptionDialog::watchFields(std::vector<NumberField> others)
{
    fields_ = std::move(others);
    // The order must be that of ViewField, since the position is cast to it; viewField relies on
    // the same order.
    const std::array<QLineEdit*, 5> view{txtMX, txtMY, txtOX, txtOY, txtOZ};
    for (size_t i = 0; i < view.size(); ++i)
        fields_.push_back({view[i], viewFieldRule(ViewField(i)), true});
    std::vector<QLineEdit*> boxes;
    for (const NumberField& f : fields_)
        boxes.push_back(f.box);
    // The index i counts in boxes and in fields_ alike, so fields_ must keep its order from here
    // on.
    watch_ = new FieldWatch(this, std::move(boxes), {cmdOK, cmdABBRECHEN},
                            [this](size_t i) { return Validate(fields_[i].box); });
    connect(cmdOK, &QPushButton::clicked, this, ui::guard("cmdOK_Click", [this] { cmdOK_Click(); }));
    connect(cmdABBRECHEN, &QPushButton::clicked, this,
            ui::guard("cmdABBRECHEN_Click", [this] { cmdABBRECHEN_Click(); }));
}

QLineEdit* OptionDialog::viewField(ViewField field) const
{
    const std::array<QLineEdit*, 5> view{txtMX, txtMY, txtOX, txtOY, txtOZ};
    return view[size_t(field)];
}

bool OptionDialog::Validate(QLineEdit* field)
{
    for (const NumberField& f : fields_)
        if (f.box == field)
            return (f.plateOnly && BVERF != 1) || WERTPRUEFUNG(f.rule, field->text(), SPRACHE);
    return true;
}

bool OptionDialog::okMayStore()
{
    // Every field is checked again: a refused value stores nothing and keeps its field.
    return tablesOpen() && watch_->allPass(SSTab);
}

void OptionDialog::cmdABBRECHEN_Click()
{
    done(QDialog::Rejected);
}

void OptionDialog::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // Needs watchFields to have run, as watch_ is null before.
    watch_->stop();
    closeTables();
}

void OptionDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::guarded("Form_Resize", [this] { Form_Resize(); });
}

void OptionDialog::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    QDialog::closeEvent(e);
}

} // namespace pages
