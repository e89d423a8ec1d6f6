// Pictures of the two dialogs in German and English, for people to look at.
#include "fixture.h"

#include "platform/vb/messages.h"
#include "shell/sets/folderlist.h"
#include "shell/sets/frmauswahl.h"
#include "shell/sets/frmexpimp.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace setstest;

namespace {

// The events are processed between show and grab so that the layout is settled before the picture
// is taken. A picture that cannot be written fails the test but does not stop it, so the remaining
// ones are still made.
void save(QWidget& w, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const QString path = QStringLiteral(TARNO_ARTIFACTS_DIR "/") + name;
    // Offscreen windows have no frame: draw the caption above the client area.
    const QPixmap client = w.grab();
    // The extra 26 pixels hold the caption strip, and the client picture starts below it: a grab
    // of 600 x 400 gives a picture of 600 x 426.
    QPixmap shot(client.width(), client.height() + 26);
    shot.fill(QColor(0, 84, 147));
    QPainter p(&shot);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    p.drawText(QRect(8, 0, shot.width() - 16, 26), Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
    p.drawPixmap(0, 26, client);
    // The painter has to let go of the pixmap before the pixmap is saved.
    p.end();
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    w.hide();
}

TEST(SetsScreenshots, BothDialogsInBothLanguages)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    vb::ScriptedMessages msgs;
    const QString root = tmp.filePath("Projekte");
    // Only the database file is needed here, so the returned connection is not kept.
    makeProject(root + "/TE0001.00/TARNO.mdb");
    FakeMain main;
    main.cnn = makeProject(tmp.filePath("BENUTZER/HANS/TARNO.mdb"));
    main.pfad = root;
    main.projektName = "TE0001.00";
    main.xmdb = tmp.filePath("BENUTZER/HANS/TARNO.mdb");
    addE1(*main.cnn, 0, "M", vb::Variant::null(), false);
    addE1(*main.cnn, 1, "Balken 1", "Streifenfundament Achse A", false);
    addE1(*main.cnn, 2, "Bodenplatte", "Garage", true);
    addE1(*main.cnn, 3, "Balken 2", vb::Variant::null(), false);

    auto other = makeProject(root + "/TE0000.00/TARNO.mdb");
    addE1(*other, 1, "Fundament", "Halle Nord", false);
    addE1(*other, 2, "Platte 12x8", vb::Variant::null(), false);

    // 3 gives the German pictures and 1 the English ones. The language is set before the dialogs
    // are built, because FakeMain picks its menu captions by it.
    for (int sprache : {3, 1}) {
        const QString lang = sprache == 1 ? "en" : "de";
        main.sprache_ = sprache;

        main.setTag("A");
        shell::sets::frmAUSWAHL a(main);
        save(a, "frmAUSWAHL_" + lang + ".png");

        shell::sets::frmEXPIMP e(main);
        e.dirEXP()->setPath(root + "/TE0000.00");
        // item(0) is null in an empty list, so the list must have an entry by now.
        e.lstIMP()->item(0)->setSelected(true);
        save(e, "frmEXPIMP_" + lang + ".png");
    }
    // No message box may come up while the dialogs are built and drawn.
    EXPECT_TRUE(msgs.boxes().empty());
}

// Kept-aside folders beside the working copy, whose names differ only at their end: each
// entry shows its minute and number.
TEST(SetsScreenshots, KeptFoldersInTheExportImportList)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    vb::ScriptedMessages msgs;
    const QString root = tmp.filePath("Projekte"), user = tmp.filePath("BENUTZER/HANS");
    FakeMain main;
    main.cnn = makeProject(user + "/TARNO.mdb");
    main.pfad = root;
    main.projektName = "DEMO-01";
    main.xmdb = user + "/TARNO.mdb";
    makeProject(root + "/DEMO-01/TARNO.mdb");
    addE1(*main.cnn, 1, "Balken 1", "Streifenfundament Achse A", true);
    for (const char* kept : {"TARNO DEMO-01 2026-12-14 03.22.kopie", "TARNO DEMO-01 2026-12-14 03.22 (2).kopie",
                             "TARNO DEMO-01 2026-12-14 03.22 (3).kopie", "TARNO DEMO-01 2026-12-14 03.25.kopie"})
        addE1(*makeProject(user + "/" + kept + "/TARNO.mdb"), 1, "Balken 1", kept, false);

    shell::sets::frmEXPIMP e(main);
    // The four kept folders lie directly under this path, next to the working copy.
    e.dirEXP()->setPath(user);
    save(e, "frmEXPIMP_kept_folders.png");
    EXPECT_TRUE(msgs.boxes().empty());
}

} // namespace
