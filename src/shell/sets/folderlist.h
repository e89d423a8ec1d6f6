#pragma once
// A folder list: the open path from the root down to the current folder, then the
// current folder's subfolders. Double-click or Enter on an entry moves there. A name too
// long for the list is cut so that its end shows (see elided.h); every entry's tooltip is its
// whole name.
#include <QString>
#include <QTreeWidget>

namespace shell::sets {

class FolderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Moves to a folder; emits pathChanged when the path changes.
    void setPath(const QString& path);

    // An entry's name as drawn at the list's width.
    QString shownText(const QTreeWidgetItem* item) const;

    // Wide enough for the subfolders' names to show what tells kept-aside folders apart,
    // however long the project's name in them.
    QSize minimumSizeHint() const override;

signals:
    void pathChanged(const QString& path);

protected:
    // Enter moves into the current entry and goes no further: in a dialog it would
    // otherwise also press the default button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void rebuild();

    QString path_;
    int levels_ = 0; // the subfolders' depth in the tree, which indents them
};

} // namespace shell::sets
