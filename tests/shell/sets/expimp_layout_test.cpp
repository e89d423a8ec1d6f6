// Export-Import of a project with a long name and kept-aside copies of it, as a user sees the
// dialog: the folder list keeps the copies apart, the long titles neither squeeze the list nor
// widen the dialog, and the whole dialog with its buttons stays on the screen. The suites
// ...OnDisplay run on a real X server; the others offscreen.
#include "fixture.h"

#include "platform/vb/messages.h"
#include "shell/sets/elided.h"
#include "shell/sets/folderlist.h"
#include "shell/sets/frmexpimp.h"
#include "support/qstring_print.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QToolTip>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <gtest/gtest.h>

using namespace setstest;
using shell::sets::ElidedGroupBox;
using shell::sets::frmEXPIMP;

namespace {

const QString kLongName = QStringLiteral("Fundamentplatte-Ostseekueste-Bauabschnitt-Nord-Los-7");

// The ends of kept-aside folders' names (see asidePath): they differ in day, minute and number.
const QStringList kKeptEnds = {
    " 2026-12-13 23.17.kopie", " 2026-12-13 23.17 (2).kopie", " 2026-12-13 23.17 (3).kopie",
    " 2026-12-13 23.18.kopie", " 2026-12-14 23.17.kopie",
};

// What tells a kept-aside folder apart from the others: its day, minute and number.
QString distinguishing(const QString& name)
{
    return name.mid(name.lastIndexOf(QLatin1String(" 2026-12-")) + 9);
}

// A user's working copy of the project with five kept-aside copies beside it, and the project
// folder among the projects.
struct Workspace {
    QTemporaryDir tmp;
    QString user = tmp.filePath("BENUTZER/HANS");
    QStringList kept;
    FakeMain main;

    explicit Workspace(const QString& project)
    {
        const QString root = tmp.filePath("Projekte");
        main.cnn = makeProject(user + "/TARNO.mdb");
        main.pfad = root;
        main.projektName = project;
        main.xmdb = user + "/TARNO.mdb";
        makeProject(root + "/" + project + "/TARNO.mdb");
        addE1(*main.cnn, 1, "Balken 1", "Streifenfundament Achse A", true);
        for (const QString& end : kKeptEnds) {
            kept << "TARNO " + project + end;
            addE1(*makeProject(user + "/" + kept.last() + "/TARNO.mdb"), 1, "Balken 1", end.trimmed(), false);
        }
    }
};

// Shows w and waits until its window is on the screen, with its geometry as the server has it.
void showAndSettle(QWidget& w)
{
    w.show();
    for (int i = 0; i < 200 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    QApplication::processEvents();
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void savePicture(QWidget& w, const QString& name)
{
    QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
    const QString path = QStringLiteral(TARNO_ARTIFACTS_DIR "/") + name;
    EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
}

// The dialog and every button lie within the screen's available area.
void expectOnScreen(frmEXPIMP& e)
{
    const QRect avail = e.screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(e.frameGeometry()))
        << "dialog " << e.frameGeometry().x() << "," << e.frameGeometry().y() << " "
        << e.frameGeometry().width() << "x" << e.frameGeometry().height() << " on " << avail.width() << "x"
        << avail.height();
    for (QPushButton* b : {e.cmdSCHLIESSEN(), e.cmdEXP(), e.cmdIMP()}) {
        const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible() && e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size()))
                    && avail.contains(onScreen))
            << b->text().toStdString() << " at " << onScreen.x() << "," << onScreen.y();
    }
}

// The size the dialog takes with short names in its titles, after a kept-aside copy is opened.
QSize sizeWithShortNames()
{
    Workspace ws(QStringLiteral("P"));
    frmEXPIMP e(ws.main);
    showAndSettle(e);
    e.dirEXP()->setPath(ws.user + "/" + ws.kept[1]);
    settle();
    return e.size();
}

void longNameKeepsTheCopiesApartAndTheDialogOnTheScreen(const QString& picture)
{
    vb::ScriptedMessages msgs;
    const QSize shortNames = sizeWithShortNames();
    Workspace ws(kLongName);
    frmEXPIMP e(ws.main);
    showAndSettle(e);
    e.dirEXP()->setPath(ws.user);
    settle();
    savePicture(e, picture + ".png");

    // Each copy shows its day, minute and number, drawn differently from every other.
    shell::sets::FolderList* list = e.dirEXP();
    QStringList shown;
    std::vector<QImage> rows;
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        const QString name = (*it)->text(0);
        SCOPED_TRACE(name.toStdString());
        if (name == QLatin1String("BENUTZER") || name == QLatin1String("HANS")) {
            EXPECT_EQ(list->shownText(*it), name);
        }
        if (!ws.kept.contains(name))
            continue;
        EXPECT_EQ((*it)->toolTip(0), name);
        shown << list->shownText(*it);
        EXPECT_TRUE(shown.last().endsWith(distinguishing(name))) << shown.last().toStdString();
        rows.push_back(list->viewport()->grab(list->visualItemRect(*it)).toImage());
    }
    ASSERT_EQ(shown.size(), ws.kept.size());
    EXPECT_NE(shown, ws.kept) << "the list is wide enough for the whole names: nothing was tested";
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            EXPECT_NE(shown[i], shown[j]);
            EXPECT_NE(rows[size_t(i)], rows[size_t(j)]) << ws.kept[i].toStdString() << " and "
                                                        << ws.kept[j].toStdString();
        }

    // A copy opened: both titles name the long project, cut to their boxes.
    e.dirEXP()->setPath(ws.user + "/" + ws.kept[1]);
    settle();
    savePicture(e, picture + "_copy_open.png");
    EXPECT_EQ(e.width(), shortNames.width()) << "the long titles widened the dialog";
    EXPECT_EQ(e.height(), shortNames.height());
    expectOnScreen(e);
    const QString copyBase = ws.kept[1].chopped(QStringLiteral(".kopie").size());
    const struct {
        QGroupBox* box;
        QString title;
        QString end; // what tells this project from its neighbours
    } titles[] = {
        {e.fraIMP(), "Aktuelles Projekt: " + kLongName, "Los-7"},
        {e.fraEXP(), "Projekt " + copyBase, "2026-12-13 23.17 (2)"},
    };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title.toStdString());
        auto* box = qobject_cast<ElidedGroupBox*>(t.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), t.title);
        EXPECT_NE(box->shownTitle(), t.title) << "the box is wide enough for the whole title: nothing was tested";
        EXPECT_TRUE(box->shownTitle().endsWith(t.end)) << box->shownTitle().toStdString();
        EXPECT_TRUE(box->rect().contains(box->titleRect()));
        // The whole title is there to read over the cut one.
        QHelpEvent help(QEvent::ToolTip, box->titleRect().center(), box->mapToGlobal(box->titleRect().center()));
        QApplication::sendEvent(box, &help);
        EXPECT_EQ(QToolTip::text(), t.title);
        QToolTip::hideText();
    }
    EXPECT_TRUE(msgs.boxes().empty());
}

// Made as small as it goes and placed in the screen's lower right corner, the dialog grows
// when the folder list needs more room for a folder nested deep: it stays on the screen.
void growingAtTheScreensEdgeStaysOnIt()
{
    vb::ScriptedMessages msgs;
    Workspace ws(kLongName);
    QString deep = ws.user;
    for (int i = 0; i < 12; ++i)
        deep += QStringLiteral("/Ebene %1").arg(i);
    ASSERT_TRUE(QDir().mkpath(deep + "/" + ws.kept[0]));
    frmEXPIMP e(ws.main);
    showAndSettle(e);
    const QRect avail = e.screen()->availableGeometry();
    e.resize(e.minimumSize());
    settle();
    e.move(avail.right() + 1 - e.frameGeometry().width(), avail.bottom() + 1 - e.frameGeometry().height());
    settle();
    const int before = e.width();
    e.dirEXP()->setPath(deep);
    settle();
    ASSERT_GT(e.width(), before) << "the dialog did not grow: nothing was tested";
    expectOnScreen(e);
    EXPECT_TRUE(e.dirEXP()->shownText(e.dirEXP()->currentItem()->child(0)).endsWith(distinguishing(ws.kept[0])));
    EXPECT_TRUE(msgs.boxes().empty());
}

TEST(ExpImpLayout, ALongProjectNameKeepsTheCopiesApartAndTheDialogOnTheScreen)
{
    longNameKeepsTheCopiesApartAndTheDialogOnTheScreen("frmEXPIMP_long_name_offscreen");
}

TEST(ExpImpLayout, GrowingAtTheScreensEdgeStaysOnIt)
{
    growingAtTheScreensEdgeStaysOnIt();
}

TEST(ExpImpLayoutOnDisplay, ALongProjectNameKeepsTheCopiesApartAndTheDialogOnTheScreen)
{
    longNameKeepsTheCopiesApartAndTheDialogOnTheScreen("frmEXPIMP_long_name");
}

TEST(ExpImpLayoutOnDisplay, GrowingAtTheScreensEdgeStaysOnIt)
{
    growingAtTheScreensEdgeStaysOnIt();
}

} // namespace
