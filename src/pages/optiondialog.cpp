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

void OptionDialog::watchViewFields()
{
    watch_ = new ViewFieldWatch(this, {txtMX, txtMY, txtOX, txtOY, txtOZ}, {cmdOK, cmdABBRECHEN},
                                [this](ViewField f) { return Validate(f); });
    connect(cmdOK, &QPushButton::clicked, this, ui::guard("cmdOK_Click", [this] { cmdOK_Click(); }));
    connect(cmdABBRECHEN, &QPushButton::clicked, this,
            ui::guard("cmdABBRECHEN_Click", [this] { cmdABBRECHEN_Click(); }));
}

bool OptionDialog::Validate(ViewField field)
{
    return WERTPRUEFUNG(field, viewField(field)->text(), SPRACHE);
}

bool OptionDialog::okMayStore(int pictureTab)
{
    if (!tablesOpen())
        return false;
    // Every view field is checked again: a refused value stores nothing and keeps its field.
    return BVERF != 1 || watch_->allPass(SSTab, pictureTab);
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
