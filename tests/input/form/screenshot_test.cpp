// Pictures of the form for people to look at: both tabs of a beam and of a plate, in
// German and in English, written to the artifacts folder.
#include "formfixture.h"

#include <QDir>
#include <QPixmap>

using formtest::FormTest;
using input::form::mdiEINGABE;

TEST_F(FormTest, ScreenshotsOfBothTabs)
{
    QDir().mkpath(QStringLiteral(TARNO_ARTIFACTS_DIR));
    for (int sprache : {3, 1}) {
        main.sprache_ = sprache;
        for (bool plate : {false, true}) {
            mdiEINGABE& f = newForm();
            fill(f, plate, plate ? QStringLiteral("Platte1") : QStringLiteral("Balken1"));
            f.resize(860, 600);
            for (int tab : {0, 1}) {
                f.SSTab->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                const QString name = QStringLiteral("%1/input_form_%2_tab%3_%4.png")
                                         .arg(QStringLiteral(TARNO_ARTIFACTS_DIR),
                                              plate ? QStringLiteral("plate") : QStringLiteral("beam"))
                                         .arg(tab)
                                         .arg(sprache == 1 ? QStringLiteral("en") : QStringLiteral("de"));
                const QPixmap shot = f.grab();
                EXPECT_FALSE(shot.isNull());
                EXPECT_TRUE(shot.save(name)) << name.toStdString();
            }
            commands.discardInput();
            settle();
        }
    }
    EXPECT_EQ(boxes.boxes().size(), 0u);
}
