// Pictures of the main window with its start screen, for people to look at.
#include "fixture.h"

#include "platform/vb/messages.h"
#include "shell/frmmain.h"
#include "shell/help.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>

using namespace shell;
using shelltest::Installation;

TEST(Screenshots, MainWindowWithStartScreen)
{
    for (const char* locale : {"de", "en"}) {
        Installation inst;
        vb::ScriptedMessages msgs;
        frmMAIN w(inst.environment(locale));
        ASSERT_TRUE(w.MDIForm_Load());
        w.showNormal(); // the program opens maximized; the picture has a fixed size
        w.resize(1280, 800);
        QApplication::processEvents();
        w.autostart()->layoutControls();
        QApplication::processEvents();
        const QImage img = w.grab().toImage();
        EXPECT_EQ(img.width(), 1280);
        const QString file = QStringLiteral(TARNO_ARTIFACTS_DIR "/frmMAIN_%1.png").arg(locale);
        EXPECT_TRUE(img.save(file)) << file.toStdString();
        // The start screen fills the window's inner area.
        EXPECT_GE(w.autostart()->width(), w.mdiArea()->viewport()->width() - 2);

        frmINFO box(w.SPRACHE(), w.autostart()->lblTITEL()->text(), w.autostart()->lblUNTERTITEL()->text(),
                    w.autostart()->lblVERSION()->text(), &w);
        box.adjustSize();
        EXPECT_TRUE(box.grab().save(QStringLiteral(TARNO_ARTIFACTS_DIR "/frmINFO_%1.png").arg(locale)));
    }
}
