// The program TARNO, run as a program in a small installed tree.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/system.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString adminProg(const QString& archiv)
{
    auto c = db::Connection::open(archiv, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset("SELECT [PROG] FROM [ADMIN] WHERE [BENUTZER]=?", {vb::Variant(vb::userName())});
    return rs->eof() ? QString() : rs->value(0).asString();
}

} // namespace

// A task manager ends the program with SIGTERM: the close sequence runs without a
// question, the administration row goes back to the frame program and the working copy
// without changes is deleted.
TEST(Tarno, TerminateRunsTheCloseSequence)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString programFolder = tmp.filePath("KAV/TARNO");
    const QString shared = tmp.filePath("DATEN");
    const QString settings = tmp.filePath("settings");
    for (const QString& f : {programFolder, shared, settings, tmp.filePath("PROJEKTE/P-1")})
        ASSERT_TRUE(QDir().mkpath(f));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARNO_STAGE_DIR "/TARNO/TARNO"), programFolder + "/TARNO"));
    store::createDatabase(programFolder + "/TARNO.mdb", store::DatabaseKind::Project);
    store::createDatabase(tmp.filePath("PROJEKTE/P-1/TARNO.mdb"), store::DatabaseKind::Project);
    const QString archiv = shared + "/ARCHIV.mdb";
    {
        auto a = store::createDatabase(archiv, store::DatabaseKind::Archive);
        store::createDatabase(shared + "/VORGABE.mdb", store::DatabaseKind::Presets);
        store::AdminRow row;
        row.BENUTZER = vb::userName();
        row.PROG = "KAVELOR";
        row.PROJEKTSPFAD = tmp.filePath("PROJEKTE");
        row.PROJEKT = "P-1";
        row.BEARBEITER = "Ing. Test";
        store::writeAdminRow(*a, row);
    }
    {
        QFile ini(settings + "/KAVELOR.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write(("[Extras]\nDatenbankpfad=" + shared + "\n").toUtf8());
    }
    const QString workingCopy = tmp.filePath("KAV/BENUTZER/" + vb::userName() + "/TARNO.mdb");

    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("TARNO_SETTINGS_DIR", settings);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programFolder + "/TARNO", {});
    ASSERT_TRUE(p.waitForStarted());
    // Wait for the start-up to take the row and make the working copy.
    for (int i = 0; i < 600 && !(QFileInfo::exists(workingCopy) && adminProg(archiv) == "TARNO"); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(workingCopy));
    ASSERT_EQ(adminProg(archiv), "TARNO");
    ASSERT_EQ(p.state(), QProcess::Running);

    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(adminProg(archiv), "KAVELOR");
    EXPECT_FALSE(QFileInfo::exists(workingCopy));
}
