#include "shell/sets/folderlist.h"
#include "platform/ui/boundary.h"
#include "shell/sets/elided.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace shell::sets {

namespace {
constexpr int PathRole = Qt::UserRole;

// A kept-aside folder's name with its project cut: what the list keeps room for.
const QString kKeptSample = QStringLiteral("TARNO Pro\u2026ekt-7 0000-00-00 00.00 (00).kopie");

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The width the style leaves an entry's text in option.rect: it draws the text with a
// margin on either side.
int textRoom(const QStyleOptionViewItem& option)
{
    QStyle* style = styleOf(option);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    return text.width() - 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1);
}

// Draws each name cut by elideKeepingEnd to the room it has.
class CutNames : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void prepare(QStyleOptionViewItem* option, const QModelIndex& index) const
    {
        initStyleOption(option, index);
        option->text = elideKeepingEnd(option->text, option->fontMetrics, textRoom(*option));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        prepare(&o, index);
        styleOf(o)->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    }
};

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(12);
    setItemsExpandable(false);
    // Kept-aside folders share a long start and differ in their day, minute and number: a
    // name cut at its end, as the style cuts it, would hide what tells them apart.
    setItemDelegate(new CutNames(this));
    connect(this, &QTreeWidget::itemActivated, this, ui::guard("itemActivated", [this](QTreeWidgetItem* item, int) {
        if (item)
            setPath(item->data(0, PathRole).toString());
    }));
}

void FolderList::setPath(const QString& path)
{
    QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (clean == path_)
        return;
    path_ = clean;
    rebuild();
    emit pathChanged(path_);
}

QString FolderList::shownText(const QTreeWidgetItem* item) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(item);
    static_cast<const CutNames*>(itemDelegate())->prepare(&option, indexFromItem(item));
    return option.text;
}

QSize FolderList::minimumSizeHint() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = kKeptSample;
    option.rect = QRect(0, 0, 1000, option.fontMetrics.height());
    const int entry = option.rect.width() - textRoom(option) + option.fontMetrics.horizontalAdvance(kKeptSample);
    // The scroll bar's room too, so that the names stay when more folders bring it.
    int width = 2 * frameWidth() + levels_ * indentation() + entry
              + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A folder nested very deep must not take the whole screen.
    if (const QScreen* s = screen())
        width = std::min(width, s->availableGeometry().width() / 2);
    return QSize(width, QTreeWidget::minimumSizeHint().height());
}

void FolderList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (QTreeWidgetItem* item = currentItem())
            ui::guarded("FolderList key", [&] { setPath(item->data(0, PathRole).toString()); });
        e->accept();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

void FolderList::rebuild()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain of folders from the root down to the current one.
    QStringList chain;
    for (QDir d(path_);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    levels_ = int(chain.size());
    updateGeometry();
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* current = nullptr;
    for (const QString& p : chain) {
        const QString name = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, name);
        item->setToolTip(0, name);
        item->setIcon(0, open);
        item->setData(0, PathRole, p);
        item->setExpanded(true);
        parent = current = item;
    }
    const QFileInfoList subs = QDir(path_).entryInfoList(
        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : subs) {
        auto* item = new QTreeWidgetItem(current);
        item->setText(0, fi.fileName());
        item->setToolTip(0, fi.fileName());
        item->setIcon(0, closed);
        item->setData(0, PathRole, fi.absoluteFilePath());
    }
    if (current) {
        current->setExpanded(true);
        setCurrentItem(current);
        scrollToItem(current);
    }
}

} // namespace shell::sets
