#include "shell/sets/folderlist.h"
#include "platform/ui/boundary.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace shell::sets {

namespace {
constexpr int PathRole = Qt::UserRole;
}

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(12);
    setItemsExpandable(false);
    // Kept-aside folders share a long start and differ in their minute and number: a name
    // cut at its end would hide what tells them apart.
    setTextElideMode(Qt::ElideMiddle);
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
