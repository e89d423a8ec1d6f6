// The command-line tool that scripts and the frame program stand-in use.
#include "fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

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

// The line a failed run writes, in the user's language lang (LANG).
QString failureLine(const QStringList& args, const char* lang)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* overriding : {"LC_ALL", "LC_MESSAGES"})
        env.remove(QString::fromLatin1(overriding));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TARNO_DB_TOOL), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardError()).trimmed();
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

// What the tool cannot make it names in the user's language: its words, the system's own in
// parentheses, and the file.
TEST_F(Tool, NamesWhyItCannotMakeADatabaseInTheUsersLanguage)
{
    const QString there = dir.filePath(QStringLiteral("ARCHIV.mdb"));
    ASSERT_EQ(runTool({"create", "archive", there}), 0);
    const QString nowhere = dir.filePath(QStringLiteral("fehlt/ARCHIV.mdb"));
    struct Case {
        const char* lang;
        QString path;
        const char* words; // before the path
        bool systemWords;  // German: the words of the system's locale, before "): "
    } cases[] = {
        {"C", there, "tarno-db: File already exists: ", false},
        {"de_DE.UTF-8", there, "tarno-db: Datei existiert bereits: ", false},
        {"C", nowhere, "tarno-db: File cannot be created (No such file or directory): ", false},
        {"de_DE.UTF-8", nowhere, "tarno-db: Datei kann nicht angelegt werden (", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.path.toStdString());
        const QString line = failureLine({"create", "archive", c.path}, c.lang);
        if (!c.systemWords) {
            EXPECT_EQ(line, QString::fromUtf8(c.words) + c.path);
        } else {
            EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.words))) << line.toStdString();
            EXPECT_TRUE(line.endsWith(QStringLiteral("): ") + c.path)) << line.toStdString();
        }
    }
}
