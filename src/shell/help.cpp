/*
 * Turns a help context number into a page on disk and shows it in a modeless browser window, and
 * builds the modal about box. Each help request reads the index file afresh, picks a page from it
 * and hands file and anchor to the browser separately, so an edited index takes effect at the next
 * request. The about box first creates its empty labels in the constructor and then fills them in
 * one guarded load, in English for language 1 and in German otherwise.
 */
#include "shell/help.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/vb/version.h"
#include "shell/clsadresse.h"
#include "shell/mdiautostart.h"
#include "shell/core/rules.h"
#include "shell/core/runproperties.h"
#include "shell/core/shared.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {

using namespace core;

// Gives nullopt only when the file cannot be opened. Malformed lines are skipped, so a readable
// file without a usable line still gives an index, whose pages all fall back to index.html.
std::optional<HelpIndex> HelpIndex::load(const QString& helpFile)
{
    QFile f(helpFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    HelpIndex idx;
    idx.folder_ = QFileInfo(helpFile).absolutePath();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Only a leading '#' makes a comment; further along the line it belongs to the page name
        // and starts an anchor.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Splits at the first space, so page names may contain spaces; a tab does not separate.
        // "12 save.html#keys" gives blank = 2, context 12 and page "save.html#keys".
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank < 0)
            continue;
        bool ok = false;
        const int ctx = line.left(blank).toInt(&ok);
        // A number listed twice keeps its last page, because insert replaces the earlier entry.
        if (ok)
            idx.pages_.insert(ctx, line.mid(blank + 1).trimmed());
    }
    return idx;
}

QString HelpIndex::contentsPage() const
{
    return QDir(folder_).filePath(pages_.value(0, QStringLiteral("index.html")));
}

// The result may still carry an anchor after '#'; HelpViewer::show takes it off before it opens
// the file.
QString HelpIndex::pageFor(int context) const
{
    if (!pages_.contains(context))
        return contentsPage();
    return QDir(folder_).filePath(pages_.value(context));
}

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cdlHILFE"));
    setModal(false);
    auto* lay = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    lay->addWidget(browser_);
    resize(720, 560);
}

// Hides QWidget::show(), which is why the body calls QDialog::show() by its qualified name. The
// request is stored before the index is read, so request() also tells of a request that failed.
bool HelpViewer::show(const HelpRequest& r)
{
    request_ = r;
    setWindowTitle(r.dialogTitle);
    const auto idx = HelpIndex::load(r.helpFile);
    if (!idx) {
        // Clears the page of an earlier request, so that currentPage() does not name a page no
        // longer on view.
        page_.clear();
        browser_->setPlainText(QStringLiteral("Die Hilfedatei %1 kann nicht gelesen werden.")
                                   .arg(QDir::toNativeSeparators(r.helpFile)));
        QDialog::show();
        return false;
    }
    // Any command other than 1 leads to the contents page, and helpContext is then ignored.
    page_ = r.helpCommand == 1 ? idx->pageFor(r.helpContext) : idx->contentsPage();
    // "/help/save.html#keys" becomes file "/help/save.html" and part "keys". Left in the path, the
    // '#' would be taken as a character of the file name, since fromLocalFile does not parse
    // anchors.
    const QString file = page_.section(QLatin1Char('#'), 0, 0);
    const QString part = page_.section(QLatin1Char('#'), 1);
    QUrl url = QUrl::fromLocalFile(file);
    if (!part.isEmpty())
        url.setFragment(part);
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setSource(url);
    QDialog::show();
    raise();
    activateWindow();
    return true;
}

QString frmINFO::legalTrademarks()
{
    return vb::version::kLegalTrademarks;
}

frmINFO::frmINFO(int sprache, const QString& title, const QString& subtitle, const QString& version,
                 QWidget* parent)
    : QDialog(parent), sprache_(sprache), title_(title), subtitle_(subtitle), version_(version)
{
    setObjectName(QStringLiteral("frmINFO"));
    setModal(true);
    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSizeF(8.25);
    // Set on the dialog, the font passes to the child widgets; labels given a bold font below keep
    // their own size and weight.
    setFont(dialogFont);

    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(productPicture(64, 40));
    icon->setAlignment(Qt::AlignTop);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);

    auto* addr = new QVBoxLayout;
    addr->setSpacing(1);
    QFont bold975(QStringLiteral("Arial"));
    bold975.setPointSizeF(9.75);
    bold975.setBold(true);
    // The index is the label's meaning: Form_Load fills 0 to 3 (bold) with names and address, 4 to
    // 7 with phone, fax, mail and web.
    for (int i = 0; i < 8; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblADRESSE_%1").arg(i));
        if (i < 4)
            l->setFont(bold975);
        addr->addWidget(l);
        lblADRESSE_[static_cast<std::size_t>(i)] = l;
    }
    grid->addLayout(addr, 0, 1);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgTERV"));
    logo->setPixmap(makerLogo(64));
    grid->addWidget(logo, 0, 2, Qt::AlignTop | Qt::AlignRight);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 3);

    auto* info = new QVBoxLayout;
    info->setSpacing(2);
    QFont bold12(QStringLiteral("Arial"));
    bold12.setPointSize(12);
    bold12.setBold(true);
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblINFO_%1").arg(i));
        if (i == 1 || i == 2)
            l->setFont(bold12);
        // Only the last two labels, the notice and the developers, hold running text that may need
        // several lines.
        l->setWordWrap(i >= 5);
        info->addWidget(l);
        lblINFO_[static_cast<std::size_t>(i)] = l;
    }
    grid->addLayout(info, 2, 1, 1, 2);

    cmdSCHLIESSEN_ = new QPushButton(this);
    cmdSCHLIESSEN_->setObjectName(QStringLiteral("cmdSCHLIESSEN"));
    cmdSCHLIESSEN_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSCHLIESSEN_);
    grid->addLayout(buttons, 3, 0, 1, 3);
    connect(cmdSCHLIESSEN_, &QPushButton::clicked, this, &QDialog::accept);

    // Must stay last: the load writes to the labels and the button through their pointers.
    Form_Load();
}

void frmINFO::Form_Load()
{
    // A failure shows one box with OK and ends the load; the box opens with the lines
    // filled so far.
    vb::ErrorScope scope(detail::kErrPrefix, kTitle);
    scope.okOnly().run([&] {
        // The address object asks for the language through this callback, which captures the
        // dialog; it lives only as long as this load.
        clsADRESSE a([this] { return sprache_; });
        const bool en = sprache_ == 1;
        // Fetched before the first label is set, so a failure here leaves all labels empty.
        const QString developer = shortenDeveloperText(legalTrademarks());
        lblADRESSE_[0]->setText(a.FIRMA1());
        lblADRESSE_[1]->setText(a.FIRMA2());
        lblADRESSE_[2]->setText(a.PLZ() + QStringLiteral(", ") + a.STR());
        lblADRESSE_[5]->setText(QStringLiteral("Fax: ") + a.FAX());
        lblADRESSE_[6]->setText(QStringLiteral("E-Mail: ") + a.EMAIL());
        lblADRESSE_[7]->setText(QStringLiteral("Internet: ") + a.URL());
        {
            setWindowTitle((en ? QStringLiteral("Info of ") : QStringLiteral("Info zu ")) + kTitle);
            lblADRESSE_[3]->setText((en ? QStringLiteral("Head of Found.: ")
                                        : QStringLiteral("Vorsitzender: "))
                                    + a.VORSITZ());
            lblADRESSE_[4]->setText((en ? QStringLiteral("Phone: ") : QStringLiteral("Telefon: "))
                                    + a.TEL());
            lblINFO_[0]->setText(kFamily);
            lblINFO_[1]->setText(title_);
            lblINFO_[2]->setText(subtitle_);
            lblINFO_[3]->setText(QStringLiteral("(") + kTitle + QStringLiteral(".exe)"));
            lblINFO_[4]->setText(version_);
            lblINFO_[5]->setText(
                en ? QStringLiteral("This program is made and kept by the TARNO Project and is "
                                    "given to its users as it is.")
                   : QStringLiteral("Dieses Programm wird vom Projekt TARNO erstellt und gepflegt "
                                    "und seinen Benutzern so überlassen, wie es ist."));
            lblINFO_[6]->setText((en ? QStringLiteral("Program developed by: ")
                                     : QStringLiteral("Programmentwicklung: "))
                                 + developer);
            cmdSCHLIESSEN_->setText(en ? QStringLiteral("Done") : QStringLiteral("Schließen"));
        }
    });
}

} // namespace shell
