/*
 * Builds and runs the modal list from which the user picks an input set. showAuswahl writes a mode
 * letter into the main window's Tag, the constructor builds the widgets and loads the rows from
 * the working copy, and the button handlers overwrite the Tag with their answer before they end
 * the dialog. That Tag, not the result of exec(), decides what the caller is told. Slots reached
 * through signals are wrapped in ui::guard, and the handlers run their steps in an error scope.
 */
#include "shell/sets/frmauswahl.h"
#include "platform/ui/boundary.h"

#include "platform/vb/errorscope.h"
#include "shell/sets/setsdb.h"
#include "platform/ui/hourglass.h"
#include "shell/sets/util.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace shell::sets {

namespace {

// Language 1 gives English and every other number German: 3 with "O" yields "Datei/Öffnen". An
// unknown mode yields "Auswahl" in either language.
QString captionFor(int sprache, const QString& mode)
{
    const bool en = sprache == 1;
    if (mode == QLatin1String("A"))
        return en ? QStringLiteral("File/Select") : QStringLiteral("Datei/Auswahl");
    if (mode == QLatin1String("O"))
        return en ? QStringLiteral("File/Open") : QStringLiteral("Datei/Öffnen");
    if (mode == QLatin1String("L"))
        return en ? QStringLiteral("File/Delete") : QStringLiteral("Datei/Löschen");
    return QStringLiteral("Auswahl");
}

} // namespace

frmAUSWAHL::frmAUSWAHL(MainLink& main)
    : QDialog(main.window()), main_(main)
{
    setWindowTitle(QStringLiteral("Auswahl"));
    setFont(arialFont(11.25));
    setModal(true);

    lstKEN_ = new QListWidget(this);
    lstKEN_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstKEN_->setGeometry(twipsToPixels(this, 240), twipsToPixels(this, 330),
                         twipsToPixels(this, 2070), twipsToPixels(this, 2865));

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setGeometry(twipsToPixels(this, 570), twipsToPixels(this, 3390),
                        twipsToPixels(this, 1440), twipsToPixels(this, 400));
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);

    cmdABBRECHEN_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdABBRECHEN_->setGeometry(twipsToPixels(this, 570), twipsToPixels(this, 3870),
                               twipsToPixels(this, 1440), twipsToPixels(this, 400));
    // Otherwise this button would become the default while it has the focus, and Enter would
    // cancel instead of pressing OK.
    cmdABBRECHEN_->setAutoDefault(false);

    setFixedSize(twipsToPixels(this, 2565), twipsToPixels(this, 4560));

    connect(cmdOK_, &QPushButton::clicked, this, ui::guard("cmdOK", [this] { cmdOK_Click(); }));
    connect(cmdABBRECHEN_, &QPushButton::clicked, this, ui::guard("cmdABBRECHEN", [this] { cmdABBRECHEN_Click(); }));
    connect(lstKEN_, &QListWidget::itemSelectionChanged, this, ui::guard("lstKEN", [this] {
        if (!filling_)
            lstKEN_Click();
    }));
    // A click on the entry already selected changes no selection, so this signal is needed to show
    // the comment of the preselected set. A click that does change it runs the handler twice,
    // which must therefore stay repeatable.
    connect(lstKEN_, &QListWidget::itemClicked, this, ui::guard("lstKEN", [this] {
        if (!filling_)
            lstKEN_Click();
    }));

    // Must come last: it fills the list, renames a button and uses the final height to place the
    // dialog.
    Form_Load();
}

void frmAUSWAHL::Form_Load()
{
    // The caption first: it titles the error box of this handler.
    const QString mode = main_.tag();
    setWindowTitle(captionFor(main_.sprache(), mode));
    if (main_.sprache() == 1)
        cmdABBRECHEN_->setText(QStringLiteral("Cancel"));

    vb::ErrorScope scope(kErrorPrefix, windowTitle(), vb::vbExclamation);
    std::vector<E1Row> rows;
    scope.run([] { ui::setHourglass(true); });
    scope.run([&] { rows = selectableSets(main_.workingCopy()); });
    scope.run([&] {
        // Mutes both list handlers while the preselection below fires selection signals.
        filling_ = true;
        for (const E1Row& r : rows) {
            auto* item = new QListWidgetItem(r.ken, lstKEN_);
            item->setData(IdRole, r.id);
            item->setData(CommentRole, r.kom);
            // Select the entry just added, whatever its position: a later active set
            // replaces an earlier one, so the last active set in KEN order wins.
            if (r.akt)
                lstKEN_->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        }
        filling_ = false;
    });
    // Repeated outside the step, since an error in the loop skips the reset within it and the list
    // would stay mute.
    filling_ = false;
    scope.run([&] {
        const QRect inner = main_.innerArea();
        // A fifth of the width in, a third of the spare height down: an area of 1000 x 900 at 0,0
        // and a dialog 300 high give 200,200.
        move(inner.left() + inner.width() / 5, inner.top() + (inner.height() - height()) / 3);
    });
    ui::setHourglass(false);
}

void frmAUSWAHL::lstKEN_Click()
{
    vb::ErrorScope scope(kErrorPrefix, windowTitle(), vb::vbExclamation);
    scope.run([&] {
        QListWidgetItem* item = lstKEN_->currentItem();
        lstKEN_->setToolTip(item ? item->data(CommentRole).toString() : QString());
    });
    if (scope.left())
        ui::setHourglass(false);
}

void frmAUSWAHL::cmdOK_Click()
{
    vb::ErrorScope scope(kErrorPrefix, windowTitle(), vb::vbExclamation);
    scope.run([] { ui::setHourglass(true); });
    // AKT goes to each row by its ID, never by list position.
    scope.run([&] {
        // Unselected rows go in too, as false, so that the previously active set is cleared: with
        // the second of three chosen, the flags are false, true, false.
        std::vector<std::pair<int32_t, bool>> states;
        for (int i = 0; i < lstKEN_->count(); ++i) {
            const QListWidgetItem* item = lstKEN_->item(i);
            states.emplace_back(item->data(IdRole).toInt(), item->isSelected());
        }
        storeActive(main_.workingCopy(), states);
    });
    // After a failure that ends the handler the dialog stays open and the Tag keeps its mode
    // letter.
    if (scope.left()) {
        ui::setHourglass(false);
        return;
    }
    main_.setTag(QStringLiteral("OK"));
    done(QDialog::Accepted);
    ui::setHourglass(false);
}

void frmAUSWAHL::cmdABBRECHEN_Click()
{
    main_.setTag(QStringLiteral("Abbrechen"));
    done(QDialog::Rejected);
}

void frmAUSWAHL::reject()
{
    ui::guarded("reject", [this] { cmdABBRECHEN_Click(); });
}

// Calls done directly because QDialog's own closeEvent goes through reject(), which here would
// write "Abbrechen".
void frmAUSWAHL::closeEvent(QCloseEvent* e)
{
    // Leaves the mode letter in the Tag: the caller reads it as "not accepted".
    QDialog::done(QDialog::Rejected);
    e->accept();
}

bool showAuswahl(MainLink& main, const QString& mode)
{
    // Has to precede the constructor, which already reads the mode for the caption.
    main.setTag(mode);
    {
        frmAUSWAHL dlg(main);
        dlg.exec();
    }
    return main.tag() == QLatin1String("OK");
}

} // namespace shell::sets
