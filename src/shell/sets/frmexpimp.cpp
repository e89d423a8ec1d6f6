#include "shell/sets/frmexpimp.h"
#include "platform/ui/boundary.h"

#include "platform/db/connection.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "shell/sets/elided.h"
#include "shell/sets/folderlist.h"
#include "shell/sets/setsdb.h"
#include "platform/ui/hourglass.h"
#include "shell/sets/util.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>
#include <exception>

#include <algorithm>

namespace shell::sets {

namespace {

const QString kDialogTitle = QStringLiteral("Export/Import");

// Same file, whatever the spelling of the path (links, "..", a trailing separator).
bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// The box of a failure that ends the action: OK only, with the normal pointer. tidy runs
// first, so that the dialog is in order when the box comes up.
vb::ErrorScope failureScope(std::function<void()> tidy = {})
{
    vb::ErrorScope scope(kErrorPrefix, kDialogTitle);
    scope.okOnly().beforeBox([tidy = std::move(tidy)] {
        if (tidy)
            tidy();
        ui::setHourglass(false);
    });
    return scope;
}

} // namespace

frmEXPIMP::frmEXPIMP(MainLink& main)
    : QDialog(main.window()), main_(main)
{
    setWindowTitle(kDialogTitle);
    setModal(true);
    setFont(arialFont(9));

    const QFont frameFont = arialFont(11.25, true);
    const QFont listFont = arialFont(9);

    // The titles name projects, whose names may be of any length.
    fraEXP_ = new ElidedGroupBox(QStringLiteral("Externes Projekt"), this);
    fraEXP_->setFont(frameFont);
    dirEXP_ = new FolderList(fraEXP_);
    dirEXP_->setFont(listFont);
    lstEXP_ = new QListWidget(fraEXP_);
    lstEXP_->setFont(listFont);
    lstEXP_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* expLayout = new QVBoxLayout(fraEXP_);
    expLayout->addWidget(dirEXP_, 1);
    expLayout->addWidget(lstEXP_, 1);

    fraIMP_ = new ElidedGroupBox(QStringLiteral("Aktuelles Projekt: "), this);
    fraIMP_->setFont(frameFont);
    lstIMP_ = new QListWidget(fraIMP_);
    lstIMP_->setFont(listFont);
    lstIMP_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* impLayout = new QVBoxLayout(fraIMP_);
    impLayout->addWidget(lstIMP_);

    // Left-pointing: towards the other project; right-pointing: into this one.
    QFont arrowFont = arialFont(14.25);
    cmdEXP_ = new QPushButton(QStringLiteral("\u25C0"), this);
    cmdEXP_->setFont(arrowFont);
    cmdEXP_->setToolTip(QStringLiteral("Export"));
    cmdEXP_->setAutoDefault(false);
    cmdIMP_ = new QPushButton(QStringLiteral("\u25B6"), this);
    cmdIMP_->setFont(arrowFont);
    cmdIMP_->setToolTip(QStringLiteral("Import"));
    cmdIMP_->setAutoDefault(false);
    for (QPushButton* b : {cmdEXP_, cmdIMP_})
        b->setFixedSize(56, 36);

    cmdSCHLIESSEN_ = new QPushButton(QStringLiteral("Schließen"), this);
    cmdSCHLIESSEN_->setFont(arialFont(9));
    cmdSCHLIESSEN_->setDefault(true);
    cmdSCHLIESSEN_->setMinimumSize(100, 32);

    auto* grid = new QGridLayout(this);
    grid->addWidget(fraEXP_, 0, 0, 3, 1);
    grid->addWidget(fraIMP_, 0, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(cmdEXP_);
    arrows->addWidget(cmdIMP_);
    arrows->addStretch(1);
    grid->addLayout(arrows, 1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdSCHLIESSEN_);
    grid->addLayout(bottom, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    resize(660, 500);

    connect(dirEXP_, &FolderList::pathChanged, this, ui::guard("dirEXP_Change", [this](const QString& folder) { dirEXP_Change(folder); }));
    connect(cmdEXP_, &QPushButton::clicked, this, ui::guard("cmdEXP", [this] { cmdEXP_Click(); }));
    connect(cmdIMP_, &QPushButton::clicked, this, ui::guard("cmdIMP", [this] { cmdIMP_Click(); }));
    connect(cmdSCHLIESSEN_, &QPushButton::clicked, this, ui::guard("cmdSCHLIESSEN", [this] { cmdSCHLIESSEN_Click(); }));

    Form_Load();
}

frmEXPIMP::~frmEXPIMP()
{
    Form_Unload();
}

void frmEXPIMP::Form_Load()
{
    vb::ErrorScope scope(kErrorPrefix, kProgramTitle, 0);
    const QString projectFolder = main_.projektsPfad() + QLatin1Char('/') + main_.projekt();
    scope.run({
        [] { ui::setHourglass(true); },
        [&] { sprache_ = main_.sprache(); },
        // The folder that holds the project folders.
        [&] { dirEXP_->setPath(QFileInfo(QDir::cleanPath(projectFolder)).path()); },
        [&] {
            if (sprache_ == 1) {
                fraIMP_->setTitle(QStringLiteral("Selected Projekt: ") + main_.projekt());
                fraEXP_->setTitle(QStringLiteral("External Project"));
                cmdSCHLIESSEN_->setText(QStringLiteral("Quit"));
            } else if (sprache_ == 3) {
                fraIMP_->setTitle(QStringLiteral("Aktuelles Projekt: ") + main_.projekt());
            }
        },
        [&] { LISTEFUELLEN(main_.workingCopy(), lstIMP_); },
    });
    ui::setHourglass(false);
}

bool frmEXPIMP::refused(const QString& candidate) const
{
    // The working copy, and the project's own database that the next Save overwrites.
    return sameFile(candidate, main_.xmdbPfad()) || sameFile(candidate, main_.projectDatabasePath());
}

void frmEXPIMP::dirEXP_Change(const QString& folder)
{
    lstEXP_->clear();
    const QString candidate = vb::joinPath(folder, kProgramTitle + QStringLiteral(".mdb"));
    if (refused(candidate) || !QFileInfo(candidate).isFile() || !openEXP(candidate))
        return;
    const QString base = QFileInfo(folder).completeBaseName();
    fraEXP_->setTitle((sprache_ == 1 ? QStringLiteral("Project ") : QStringLiteral("Projekt ")) + base);
}

bool frmEXPIMP::openEXP(const QString& candidate)
{
    // A file that is no project database leaves the dialog's database as it was.
    std::shared_ptr<db::Connection> next;
    vb::ErrorScope scope = failureScope([&] {
        lstEXP_->clear();
        if (next)
            next->close();
    });
    if (!scope.step([&] {
            next = db::Connection::open(candidate, db::Connection::Mode::ReadWrite);
            LISTEFUELLEN(*next, lstEXP_);
        }))
        return false;
    if (BOEXP_ && cnnEXP_)
        cnnEXP_->close();
    cnnEXP_ = std::move(next);
    BOEXP_ = true;
    return true;
}

frmEXPIMP::Reopen frmEXPIMP::reopenIfReplaced()
{
    if (!cnnEXP_->replacedOnDisk())
        return Reopen::NotReplaced;
    return openEXP(cnnEXP_->path()) ? Reopen::Reopened : Reopen::Failed;
}

void frmEXPIMP::LISTEFUELLEN(db::Connection& c, QListWidget* list)
{
    list->clear();
    const std::vector<ListEntry> entries = listSets(c);
    if (entries.empty()) {
        // Nothing to copy: shown, but it cannot be selected.
        auto* item = new QListWidgetItem(QStringLiteral("<leer>"), list);
        item->setData(IdRole, 0);
        item->setData(EmptyRole, true);
        item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const ListEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(IdRole, e.id);
        item->setData(KenRole, e.ken);
    }
}

bool frmEXPIMP::hasSelection(const QListWidget* list) const
{
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->isSelected() && !item->data(EmptyRole).toBool())
            return true;
    }
    return false;
}

void frmEXPIMP::notCopied(const QString& german, const QString& english)
{
    ui::setHourglass(false);
    vb::MsgBox(sprache_ == 1 ? english : german, vb::vbOKOnly | vb::vbExclamation, kDialogTitle);
    ui::setHourglass(true);
}

void frmEXPIMP::notInProject(const QString& ken)
{
    notCopied(QStringLiteral("Datensatz ") + ken
                  + QStringLiteral(" ist nicht mehr in seinem Projekt vorhanden und wurde nicht kopiert."),
              QStringLiteral("Set ") + ken + QStringLiteral(" is no longer in its project and was not copied."));
}

void frmEXPIMP::damaged(const QString& ken, const QStringList& tables)
{
    const QString names = tables.join(QStringLiteral(", "));
    notCopied(QStringLiteral("Datensatz ") + ken + QStringLiteral(" ist beschädigt (mehr als eine Zeile in ") + names
                  + QStringLiteral(") und wurde nicht kopiert."),
              QStringLiteral("Set ") + ken + QStringLiteral(" is damaged (more than one row in ") + names
                  + QStringLiteral(") and was not copied."));
}

bool frmEXPIMP::DATENSAETZEKOPIEREN(db::Connection& src, QListWidget* list, db::Connection& tgt)
{
    ui::setHourglass(true);
    vb::ErrorScope scope(kErrorPrefix, kDialogTitle, 0);
    // The box comes with the default pointer.
    scope.beforeBox([] { ui::setHourglass(false); });
    bool asChosen = true;
    // A damaged set may be listed once per E1 row of its ID: it is named once.
    QSet<int32_t> refusedAsDamaged;

    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (!item->isSelected() || item->data(EmptyRole).toBool())
            continue;
        const int32_t id = item->data(IdRole).toInt();
        if (refusedAsDamaged.contains(id))
            continue;
        // Named as listed: another program may have deleted the set since the list was read.
        const QString ken = item->data(KenRole).toString();

        std::optional<E1Row> set;
        if (!scope.step([&] { set = readSet(src, id); }))
            break;
        if (!set) {
            notInProject(ken);
            asChosen = false;
            continue;
        }

        // When the test itself fails and the box is answered OK, the question it guards
        // is asked: better one question too many than a duplicate copied unasked.
        const bool duplicate = scope.test([&] { return kenExists(tgt, set->ken); });
        if (scope.left())
            break;
        if (duplicate) {
            ui::setHourglass(false);
            const int answer = vb::MsgBox(QStringLiteral("Datensatz ") + set->ken
                                              + QStringLiteral(" ist bereits vorhanden!"),
                                          vb::vbOKCancel | vb::vbExclamation, kProgramTitle);
            if (answer != vb::vbOK)
                break;
            ui::setHourglass(true);
            continue;
        }

        // The whole set or nothing of it; a failure is shown, OK goes on with the next set, but
        // not into a database that another program replaced: nothing written there is in it.
        const int failures = scope.errors();
        CopyResult copied;
        if (!scope.step([&] { copied = copySet(src, id, tgt); }) || (scope.errors() > failures && tgt.replacedOnDisk()))
            break;
        if (scope.errors() == failures) {
            switch (copied.outcome) {
            case CopyResult::Outcome::Copied:
                break;
            case CopyResult::Outcome::NotInSource:
                // Deleted while the copy waited for the target's lock.
                notInProject(ken);
                asChosen = false;
                break;
            case CopyResult::Outcome::Damaged:
                damaged(ken, copied.crowded);
                refusedAsDamaged.insert(id);
                asChosen = false;
                break;
            }
        }
        ui::setHourglass(true);
    }
    ui::setHourglass(false);
    return asChosen && !scope.failed();
}

void frmEXPIMP::refill(db::Connection& c, QListWidget* list)
{
    // The action ends here whether the list could be filled or not.
    failureScope([list] { list->clear(); }).run([&] { LISTEFUELLEN(c, list); });
}

void frmEXPIMP::copyThenShow(const std::function<bool()>& copy, const std::function<void(bool asChosen)>& show)
{
    std::exception_ptr ended;
    bool asChosen = false;
    try {
        asChosen = copy();
    } catch (...) {
        // An error that ended the command, such as another program's lock: shown already.
        ended = std::current_exception();
    }
    // In a command of its own: once a lock ended the copy's command, that one reads nothing
    // more, and the lists would show the databases as they were before it.
    ui::guarded("frmEXPIMP lists", [&] { show(asChosen); });
    if (ended)
        std::rethrow_exception(ended);
}

void frmEXPIMP::cmdEXP_Click()
{
    // Nowhere to export to until another project's database is open.
    if (!BOEXP_ || !cnnEXP_ || !main_.cnnX() || !hasSelection(lstIMP_))
        return;
    // The selection is of the working copy: the export goes into the other project's
    // database as it is now.
    if (reopenIfReplaced() == Reopen::Failed)
        return;
    copyThenShow([&] { return DATENSAETZEKOPIEREN(main_.workingCopy(), lstIMP_, *cnnEXP_); }, [&](bool asChosen) {
        // A save that came during the copy has had the copy's write refused, or taken away,
        // and shown; the list shows the database that is there now.
        if (reopenIfReplaced() == Reopen::NotReplaced)
            refill(*cnnEXP_, lstEXP_);
        // The working copy's list keeps its selection unless the copy did not go as chosen.
        if (!asChosen)
            refill(main_.workingCopy(), lstIMP_);
    });
}

void frmEXPIMP::cmdIMP_Click()
{
    if (!BOEXP_ || !cnnEXP_ || !main_.cnnX() || !hasSelection(lstEXP_))
        return;
    // The selection named sets of the file that was replaced; the same IDs in the new one
    // may be other sets. The user chooses again from the list as it is now.
    switch (reopenIfReplaced()) {
    case Reopen::NotReplaced:
        break;
    case Reopen::Reopened:
        vb::MsgBox(sprache_ == 1
                       ? QStringLiteral("The external project's database was replaced by another save since it was "
                                        "opened. The list now shows it as it is; please choose the sets again. "
                                        "Nothing was imported.")
                       : QStringLiteral("Die Datenbank des externen Projekts wurde seit dem Öffnen durch eine andere "
                                        "Speicherung ersetzt. Die Liste zeigt sie jetzt, wie sie ist; bitte die "
                                        "Datensätze neu auswählen. Es wurde nichts importiert."),
                   vb::vbOKOnly | vb::vbExclamation, kDialogTitle);
        return;
    case Reopen::Failed:
        return;
    }
    copyThenShow([&] { return DATENSAETZEKOPIEREN(*cnnEXP_, lstEXP_, main_.workingCopy()); }, [&](bool asChosen) {
        refill(main_.workingCopy(), lstIMP_);
        // The other project's list keeps its selection unless a save replaced the database or
        // the copy did not go as chosen.
        if (reopenIfReplaced() == Reopen::NotReplaced && !asChosen)
            refill(*cnnEXP_, lstEXP_);
    });
    BOEXP_ = true;
}

void frmEXPIMP::cmdSCHLIESSEN_Click()
{
    done(QDialog::Accepted);
}

bool frmEXPIMP::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    // The layout has just grown the dialog to what its contents need, where it stands.
    if (e->type() == QEvent::LayoutRequest)
        keepOnScreen();
    return handled;
}

void frmEXPIMP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    keepOnScreen();
}

void frmEXPIMP::keepOnScreen()
{
    const QScreen* s = screen();
    if (!s || !isVisible())
        return;
    const QRect avail = s->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize fit = size().boundedTo(avail.size() - frame).expandedTo(minimumSize());
    if (fit != size())
        resize(fit);
    // The whole frame on the screen, so that every button can be reached.
    QRect r(frameGeometry().topLeft(), fit + frame);
    r.moveLeft(std::max(avail.left(), std::min(r.left(), avail.left() + avail.width() - r.width())));
    r.moveTop(std::max(avail.top(), std::min(r.top(), avail.top() + avail.height() - r.height())));
    if (r.topLeft() != frameGeometry().topLeft())
        move(r.topLeft());
}

void frmEXPIMP::done(int r)
{
    // The dialog closes even when tidying up failed.
    ui::guarded("frmEXPIMP unload", [this] { Form_Unload(); });
    QDialog::done(r);
}

void frmEXPIMP::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    if (BOEXP_) {
        if (cnnEXP_)
            cnnEXP_->close();
        main_.setTag(QStringLiteral("OK"));
    }
    cnnEXP_.reset();
}

} // namespace shell::sets
