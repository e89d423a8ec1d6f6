// The command-line tool that scripts and the frame program stand-in use.
#include "fixture.h"

#include <QFileInfo>
#include <QProcess>

using namespace storetest;

namespace {

int runTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TARNO_DB_TOOL), args);
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

} // namespace

class Tool : public StoreTest {};

TEST_F(Tool, CreatesDatabasesAndWritesTheAdministrationRow)
{
    const QString archiv = dir.filePath(QStringLiteral("ARCHIV.mdb"));
    ASSERT_EQ(runTool({"create", "archive", archiv}), 0);
    ASSERT_EQ(runTool({"admin", archiv, "MEIER", "KAVELOR", "/home/p", "TE0001.00", "Meier"}), 0);
    auto a = db::Connection::open(archiv);
    auto rs = a->openRecordset(QStringLiteral("SELECT * FROM ADMIN"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->value(QStringLiteral("PROJEKTSPFAD")), vb::Variant("/home/p"));

    // An existing file is kept unless replaced; wrong arguments change nothing.
    EXPECT_EQ(runTool({"create", "project", archiv}), 1);
    EXPECT_EQ(runTool({"create", "nothing", archiv, "--replace"}), 2);
    EXPECT_EQ(runTool({"admin", archiv, "X"}), 2);
    EXPECT_EQ(db::Connection::open(archiv)->openRecordset(QStringLiteral("SELECT * FROM ADMIN"))->RecordCount(), 1);
    EXPECT_EQ(runTool({"create", "project", archiv, "--replace"}), 0);
    EXPECT_TRUE(db::Connection::open(archiv)->columns(QStringLiteral("ADMIN")).empty());
}
