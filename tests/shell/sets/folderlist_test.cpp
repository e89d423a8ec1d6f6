// The folder list as a user sees it: kept-aside folders, whose long names differ only at their
// end (the minute and the number), stay apart in a list too narrow for them, and each entry
// names itself whole in its tooltip.
#include "shell/sets/folderlist.h"
#include "shell/sets/util.h"
#include "support/qstring_print.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using shell::sets::FolderList;

namespace {

const QStringList kKept = {
    "TARNO DEMO-01 2026-12-14 03.22 (2).kopie",
    "TARNO DEMO-01 2026-12-14 03.22 (3).kopie",
    "TARNO DEMO-01 2026-12-14 03.22.kopie",
    "TARNO DEMO-01 2026-12-14 03.25.kopie",
};

TEST(FolderList, LongNamesThatDifferAtTheirEndStayApartInANarrowList)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString user = tmp.filePath("BENUTZER/hans");
    for (const QString& name : kKept)
        ASSERT_TRUE(QDir().mkpath(user + "/" + name));

    FolderList list;
    list.setFont(shell::sets::arialFont(9));
    list.resize(240, 400);
    list.setPath(user);
    list.show();
    QApplication::processEvents();

    std::vector<QImage> rows;
    for (QTreeWidgetItemIterator it(&list); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const QString name = item->text(0);
        EXPECT_EQ(item->toolTip(0), name); // every entry, also those of the path above
        if (!kKept.contains(name))
            continue;
        const QRect rect = list.visualItemRect(item);
        ASSERT_GT(QFontMetrics(list.font()).horizontalAdvance(name), rect.width()) << "the list is wide enough for "
                                                                                  << name.toStdString();
        rows.push_back(list.viewport()->grab(rect).toImage());
    }
    ASSERT_EQ(rows.size(), size_t(kKept.size()));
    // Entries drawn alike would leave the user to guess which folder is which.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_NE(rows[i], rows[j]) << kKept[int(i)].toStdString() << " and " << kKept[int(j)].toStdString();
}

} // namespace
