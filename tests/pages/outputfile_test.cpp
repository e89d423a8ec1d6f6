// The files a print writes: never the database or a file SQLite keeps beside it, under any
// name; written to a part file that replaces its target only when asked to.
#include "pages/outputfile.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using testsupport::contents;
using testsupport::write;

TEST(OutputFile, NeitherTheDatabaseNorTheFilesSqliteKeepsBesideItAreOutputs)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("P-1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString db = folder + QStringLiteral("/TARNO.mdb");
    write(db, "database");
    write(db + QStringLiteral("-wal"), "wal"); // one that is there, the others not (yet)
    const QString link = dir.filePath(QStringLiteral("link.mdb"));
    ASSERT_TRUE(QFile::link(db, link));
    const QString hard = dir.filePath(QStringLiteral("hard.png"));
    std::error_code ec;
    std::filesystem::create_hard_link(db.toStdString(), hard.toStdString(), ec);
    ASSERT_FALSE(ec) << ec.message();
    const QString walLink = dir.filePath(QStringLiteral("wal.png"));
    ASSERT_TRUE(QFile::link(db + QStringLiteral("-wal"), walLink));

    struct Case {
        const char* what;
        QString target, database;
        bool replaces;
    } cases[] = {
        {"the database", db, db, true},
        {"another spelling of its path", folder + QStringLiteral("/../P-1/./TARNO.mdb"), db, true},
        {"a symbolic link to it", link, db, true},
        {"a hard link to it", hard, db, true},
        {"its journal, not there yet", db + QStringLiteral("-journal"), db, true},
        {"its journal, spelt otherwise", folder + QStringLiteral("/./TARNO.mdb-journal"), db, true},
        {"its shared-memory index", db + QStringLiteral("-shm"), db, true},
        {"a link to its WAL", walLink, db, true},
        {"the journal of the file a link to the database leads to", db + QStringLiteral("-journal"), link, true},
        {"the journal beside the link", link + QStringLiteral("-journal"), link, true},
        {"the database as the part file", dir.filePath(QStringLiteral("out")), dir.filePath(QStringLiteral("out.part")), true},
        {"another file of the folder", folder + QStringLiteral("/report.pdf"), db, false},
        {"the journal's name in another folder", dir.filePath(QStringLiteral("TARNO.mdb-journal")), db, false},
        {"a name that only begins like the journal", db + QStringLiteral("-journal.pdf"), db, false},
    };
    write(dir.filePath(QStringLiteral("out.part")), "database");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pages::wouldReplace(c.target, c.database), c.replaces);
    }
}

// A part file replaces its target only when asked; discarded, it leaves the target as it
// was. A part file left by a killed run, or a link of that name, is made afresh.
TEST(OutputFile, APartFileReplacesItsTargetOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("page-1.png"));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    write(other, "keep");
    for (bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "discarded");
        write(target, "old");
        ASSERT_TRUE(QFile::link(other, pages::partFileOf(target)));
        QString reason;
        std::unique_ptr<pages::PartFile> f = pages::PartFile::create(target, reason);
        ASSERT_TRUE(f) << reason.toStdString();
        f->write("new");
        EXPECT_EQ(f->finish(), QString());
        EXPECT_EQ(contents(target), QByteArray("old"));
        if (replace)
            EXPECT_EQ(f->replaceTarget(), QString());
        else
            f->discard();
        EXPECT_EQ(contents(target), replace ? QByteArray("new") : QByteArray("old"));
        EXPECT_FALSE(QFileInfo::exists(pages::partFileOf(target)));
        EXPECT_EQ(contents(other), QByteArray("keep"));
    }
    // A folder as the target: no part file, the system's reason.
    QString reason;
    EXPECT_FALSE(pages::PartFile::create(dir.path(), reason));
    EXPECT_EQ(reason, QStringLiteral("Is a directory"));
}

} // namespace
