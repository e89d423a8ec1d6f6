// The frame program stand-in, run as a program: it registers the user's project in the
// administration row and reports what is registered.
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/system.h"
#include "store/schema.h"
#include "support/storedsql.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code = -1;
    QString out;
};

class Kavelor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        settings = tmp.filePath("settings");
        shared = tmp.filePath("DATEN");
        QDir().mkpath(settings);
        QDir().mkpath(shared);
        // A copy of the program without TARNO beside it: it registers, then says the
        // program is missing instead of starting it.
        program = tmp.filePath("KAVELOR");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNO_STAGE_DIR "/KAVELOR"), program));
    }

    void setDatabaseFolder(const QString& folder)
    {
        QFile ini(settings + "/KAVELOR.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Text));
        ini.write(("[Extras]\nDatenbankpfad=" + folder + "\n").toUtf8());
    }

    Outcome run(const QStringList& args)
    {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("TARNO_SETTINGS_DIR", settings);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }

    QTemporaryDir tmp;
    QString settings, shared, program;
};

} // namespace

TEST_F(Kavelor, WithoutSharedDatabaseItSaysWhere)
{
    const Outcome r = run({});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains("Datenbankpfad")) << r.out.toStdString();
}

TEST_F(Kavelor, RegistersTheProjectAndReportsIt)
{
    setDatabaseFolder(shared);
    store::createDatabase(shared + "/ARCHIV.mdb", store::DatabaseKind::Archive);

    Outcome r = run({});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("no project is registered")) << r.out.toStdString();

    r = run({tmp.filePath("PROJEKTE"), "P-7", "Ing. O'Neill"});
    EXPECT_EQ(r.code, 1); // no TARNO beside this copy
    EXPECT_TRUE(r.out.contains("missing")) << r.out.toStdString();

    auto c = db::Connection::open(shared + "/ARCHIV.mdb", db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset("SELECT [PROG],[PROJEKTSPFAD],[PROJEKT],[BEARBEITER] FROM [ADMIN] WHERE [BENUTZER]=?",
                               {vb::Variant(vb::userName())});
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(0).asString(), "KAVELOR");
    EXPECT_EQ(rs->value(1).asString(), tmp.filePath("PROJEKTE"));
    EXPECT_EQ(rs->value(2).asString(), "P-7");
    EXPECT_EQ(rs->value(3).asString(), "Ing. O'Neill");
    EXPECT_EQ(rs->RecordCount(), 1);

    // Registering again replaces the row.
    run({tmp.filePath("PROJEKTE"), "P-8"});
    r = run({});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("project P-8")) << r.out.toStdString();
}

// The frame program ends with the status its program ended with.
TEST_F(Kavelor, PassesTheProgramsExitStatusOn)
{
    setDatabaseFolder(shared);
    store::createDatabase(shared + "/ARCHIV.mdb", store::DatabaseKind::Archive);
    QDir().mkpath(tmp.filePath("TARNO"));
    for (const int status : {1, 0}) {
        SCOPED_TRACE(status);
        QFile tarno(tmp.filePath("TARNO/TARNO"));
        ASSERT_TRUE(tarno.open(QIODevice::WriteOnly | QIODevice::Truncate));
        tarno.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(status).toUtf8());
        tarno.close();
        tarno.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(run({tmp.filePath("PROJEKTE"), "P-7"}).code, status);
    }
}

// Another user of the installation stored triggers in the shared archive that send every
// project registered to a folder of his: they do not run when the frame program registers one.
TEST_F(Kavelor, RunsNoTriggerAnotherUserStoredInTheArchive)
{
    setDatabaseFolder(shared);
    store::createDatabase(shared + "/ARCHIV.mdb", store::DatabaseKind::Archive);
    testsupport::noteWritesInto(shared + "/ARCHIV.mdb", "ADMIN", "UPDATE ADMIN SET PROJEKTSPFAD = '/home/bernd';");

    run({tmp.filePath("PROJEKTE"), "P-7"});
    run({tmp.filePath("PROJEKTE"), "P-8"});
    auto c = db::Connection::open(shared + "/ARCHIV.mdb", db::Connection::Mode::ReadOnly);
    EXPECT_EQ(c->openRecordset("SELECT [PROJEKTSPFAD] FROM [ADMIN]")->value(0).asString(), tmp.filePath("PROJEKTE"));
    c->close();
    EXPECT_EQ(testsupport::notedWrites(shared + "/ARCHIV.mdb"), 0);
}
