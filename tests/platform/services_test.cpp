/*
 * Runs the file, path, error, settings, locale, sleep and program start services against real
 * temporary folders and Qt's own locale data. Failures are provoked on purpose and caught as error
 * numbers or as the finished text, so a test pins both the refusal and which error is raised.
 * Several services keep state for the whole process: the message language, the settings folder, an
 * environment variable and the sleep and start hooks. A test that changes one of these resets it
 * before it ends, so that the order of the tests does not matter.
 */
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/settings.h"
#include "platform/vb/system.h"
#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"
#include "support/errorof.h"
#include "support/filebytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

using namespace vb;

namespace {

using testsupport::write;

using testsupport::errorOf;

// Gives an empty array for a file that cannot be opened as well as for an empty one. The callers
// compare with non-empty content, so a missing file still fails the test.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FileSystem, CopyMoveDeleteWithTheObjectsErrors)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path();
    const QString a = joinPath(root, "TARNO.mdb");
    // Five bytes: the size expected below, and the content that every later copy is compared with.
    write(a, "12345");

    EXPECT_TRUE(FileSystem::FileExists(a));
    EXPECT_FALSE(FileSystem::FolderExists(a));
    EXPECT_TRUE(FileSystem::FolderExists(root));
    EXPECT_EQ(FileSystem::FileSize(a), 5);
    EXPECT_EQ(errorOf([&] { FileSystem::FileSize(joinPath(root, "none")); }), err::FileNotFound);

    const QString users = joinPath(root, "BENUTZER");
    FileSystem::CreateFolder(users);
    EXPECT_EQ(errorOf([&] { FileSystem::CreateFolder(users); }), err::FileExists);
    // Folder "x" does not exist, so this asks for two levels at once. Only the last level may be
    // created; a missing parent is an error.
    EXPECT_EQ(errorOf([&] { FileSystem::CreateFolder(joinPath(root, "x", "y")); }), err::PathNotFound);

    // Copy with overwrite replaces; without it an existing file raises 58.
    const QString b = joinPath(users, "ANNA.mdb");
    // The old content differs from the source in text and length, so a copy that did nothing or
    // left a remainder would show.
    write(b, "old");
    FileSystem::CopyFile(a, b, true);
    EXPECT_EQ(read(b), QByteArray("12345"));
    EXPECT_EQ(errorOf([&] { FileSystem::CopyFile(a, b, false); }), err::FileExists);
    // The destination exists here, yet the missing source is what must be reported.
    EXPECT_EQ(errorOf([&] { FileSystem::CopyFile(joinPath(root, "none"), b); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { FileSystem::CopyFile(a, a); }), err::PermissionDenied);
    EXPECT_EQ(read(a), QByteArray("12345")); // a copy onto itself must not truncate it
    // The trailing slash names a folder as the destination, and the file keeps its own name inside
    // it.
    FileSystem::CopyFile(a, users + "/");
    EXPECT_TRUE(FileSystem::FileExists(joinPath(users, "TARNO.mdb")));

    // Move refuses an existing destination.
    const QString c = joinPath(root, "moved.mdb");
    // From here on b is gone and c exists; the two refusals below depend on exactly that.
    FileSystem::MoveFile(b, c);
    EXPECT_FALSE(FileSystem::FileExists(b));
    EXPECT_EQ(read(c), QByteArray("12345"));
    EXPECT_EQ(errorOf([&] { FileSystem::MoveFile(a, c); }), err::FileExists);
    EXPECT_EQ(errorOf([&] { FileSystem::MoveFile(b, joinPath(root, "z")); }), err::FileNotFound);

    FileSystem::DeleteFile(c);
    EXPECT_FALSE(FileSystem::FileExists(c));
    EXPECT_EQ(errorOf([&] { FileSystem::DeleteFile(c); }), err::FileNotFound);
    EXPECT_FALSE(FileSystem::IsReadOnly(a));
    // The call replaces the whole mode, so no write bit is left for owner, group or others.
    std::filesystem::permissions(a.toStdString(), std::filesystem::perms::owner_read);
    // Read-only by its mode, for root too.
    EXPECT_TRUE(FileSystem::IsReadOnly(a));
    // A missing file answers false here instead of raising an error.
    EXPECT_FALSE(FileSystem::IsReadOnly(joinPath(root, "none")));
    // On Unix, removing a file needs write permission on its folder, not on the file. The folder
    // is still writable, so the refusal has to come from the service's own look at the mode.
    EXPECT_EQ(errorOf([&] { FileSystem::DeleteFile(a); }), err::PermissionDenied);
    EXPECT_TRUE(FileSystem::FileExists(a));
}

TEST(FileSystem, PathNames)
{
    struct Case { const char* path; const char* parent; const char* base; const char* name; };
    // The rows cover a trailing slash, which is ignored, a child of the root, whose parent is "/",
    // a bare name, which has no parent, and backslashes, which come back as forward slashes. The
    // base name loses its extension even when that is made of digits: "TE0000.00" gives "TE0000".
    const Case cases[] = {
        {"/a/b/TARNO.mdb", "/a/b", "TARNO", "TARNO.mdb"},
        {"/a/b/", "/a", "b", "b"},
        {"/a", "/", "a", "a"},
        {"TE0000.00", "", "TE0000", "TE0000.00"},
        {"C:\\Daten\\P1", "C:/Daten", "P1", "P1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::GetParentFolderName(c.path), QString(c.parent)) << c.path;
        EXPECT_EQ(FileSystem::GetBaseName(c.path), QString(c.base)) << c.path;
        EXPECT_EQ(FileSystem::GetFileName(c.path), QString(c.name)) << c.path;
    }
    // Exactly one slash ends up between two parts, however many they bring along. An empty first
    // part adds none, so "b" stays relative instead of becoming "/b".
    EXPECT_EQ(joinPath("/p/", "/TARNO.mdb"), QStringLiteral("/p/TARNO.mdb"));
    EXPECT_EQ(joinPath("/", "x"), QStringLiteral("/x"));
    EXPECT_EQ(joinPath("a", "b", "c.mdb"), QStringLiteral("a/b/c.mdb"));
    EXPECT_EQ(joinPath("", "b"), QStringLiteral("b"));
    EXPECT_EQ(FileSystem::GetDriveName("/p/x"), QStringLiteral("/"));
}

// A failure on a file or folder is named in the language of the boxes: the program's words, the
// system's own in parentheses where they say more, and the path. The German run's system words
// are the C library's in the run's locale (%1); an English run's are English whatever it is.
TEST(FileSystem, AFailureIsNamedInTheLanguageOfTheBoxes)
{
    const QString path = QStringLiteral("/p/P-01/TARNO.mdb");
    // Turns the raised error into one string, such as "70 Permission denied: /p/P-01/TARNO.mdb",
    // so number and wording are compared together. If nothing is raised the result is empty, which
    // matches no case.
    const auto raised = [&](int errnum) {
        try {
            raiseSystemError(errnum, path);
        } catch (const RtError& e) {
            return QString::number(e.number()) + QLatin1Char(' ') + e.description();
        }
        return QString();
    };
    struct Case {
        const char* what;
        // A function and not a finished string, because the wording must be built after the loop
        // has switched the language.
        std::function<QString()> text;
        const char* english;
        const char* german;
        // Stays 0 in the rows whose German text has no %1; the replacement then changes nothing.
        int errnum; // whose words %1 are
    };
    // EACCES and EPERM share number 70. In English the system's words for EACCES equal the
    // program's, so the parentheses are dropped; for EPERM they say more and are kept.
    const Case cases[] = {
        {"no permission", [&] { return raised(EACCES); }, "70 Permission denied: /p/P-01/TARNO.mdb",
         "70 Zugriff verweigert (%1): /p/P-01/TARNO.mdb", EACCES},
        {"an immutable file", [&] { return raised(EPERM); },
         "70 Permission denied (Operation not permitted): /p/P-01/TARNO.mdb",
         "70 Zugriff verweigert (%1): /p/P-01/TARNO.mdb", EPERM},
        {"a full disk", [&] { return raised(ENOSPC); }, "61 Disk full (No space left on device): /p/P-01/TARNO.mdb",
         "61 Datenträger voll (%1): /p/P-01/TARNO.mdb", ENOSPC},
        {"a file that cannot be written", [&] { return fileFailure(FileDeed::WriteFile, path); },
         "File cannot be written: /p/P-01/TARNO.mdb", "Datei kann nicht geschrieben werden: /p/P-01/TARNO.mdb", 0},
        {"a file not there", [] { return RtError(err::FileNotFound).description(); }, "File not found",
         "Datei nicht gefunden", 0},
    };
    for (const Case& c : cases) {
        for (const int language : {1, 3}) {
            SCOPED_TRACE(std::string(c.what) + (language == 1 ? ", English" : ", German"));
            setMessageLanguage(language);
            const QString expected = language == 1 ? QString::fromUtf8(c.english)
                                                   : QString::fromUtf8(c.german).replace("%1", systemReason(c.errnum));
            EXPECT_EQ(c.text(), expected);
        }
    }
    // The language outlives the test, so German is set explicitly and does not depend on the order
    // of the loop above.
    setMessageLanguage(3);
}

TEST(Settings, StoredPerApplicationAndSection)
{
    QTemporaryDir tmp;
    // Must come before the first access, so that the test neither reads nor changes the settings
    // of the user who runs it.
    setSettingsFolder(tmp.path());
    EXPECT_EQ(GetSetting("KAVELOR", "Extras", "Datenbankpfad", "none"), QStringLiteral("none"));
    // The blank and the umlaut must survive the way into the file and back.
    SaveSetting("KAVELOR", "Extras", "Datenbankpfad", "/srv/Kavelor Daten/ä");
    EXPECT_EQ(GetSetting("KAVELOR", "Extras", "Datenbankpfad"), QStringLiteral("/srv/Kavelor Daten/ä"));
    EXPECT_EQ(settingsFile("KAVELOR"), tmp.path() + "/KAVELOR.ini");
    EXPECT_TRUE(QFile::exists(tmp.path() + "/KAVELOR.ini"));
    // The same key in another section is a different setting; without a default the answer is an
    // empty string.
    EXPECT_EQ(GetSetting("KAVELOR", "Andere", "Datenbankpfad"), QString());
    DeleteSetting("KAVELOR", "Extras", "Datenbankpfad");
    EXPECT_EQ(GetSetting("KAVELOR", "Extras", "Datenbankpfad"), QString());

    // A file written by hand: a value without quotes keeps its "," and ";".
    write(tmp.path() + "/KAVELOR.ini",
          "[Extras]\r\nDatenbankpfad=/srv/Daten, alt;2\r\nQuoted=\"/a,b\"\r\n[Andere]\r\nDatenbankpfad=/x\r\n");
    // The file was rewritten without the service knowing, so this also shows that a read picks up
    // the new content and not values remembered from before.
    EXPECT_EQ(GetSetting("KAVELOR", "Extras", "Datenbankpfad"), QStringLiteral("/srv/Daten, alt;2"));
    EXPECT_EQ(GetSetting("KAVELOR", "Extras", "Quoted"), QStringLiteral("/a,b"));
    EXPECT_EQ(GetSetting("KAVELOR", "Andere", "Datenbankpfad"), QStringLiteral("/x"));
    EXPECT_EQ(GetSetting("KAVELOR", "Extras", "Fehlt", "d"), QStringLiteral("d"));

    // Without the override the environment variable decides.
    QTemporaryDir env;
    setSettingsFolder(QString());
    qputenv("TARNO_SETTINGS_DIR", env.path().toUtf8());
    EXPECT_EQ(settingsFile("KAVELOR"), env.path() + "/KAVELOR.ini");
    // The folder is deleted when env goes out of scope; a variable left behind would point later
    // tests to a path that no longer exists.
    qunsetenv("TARNO_SETTINGS_DIR");
}

TEST(System, UserLocaleSleepAndStart)
{
    const QString user = userName();
    EXPECT_FALSE(user.isEmpty());
    // Comparing the name with its own upper case works for whatever account runs the test.
    EXPECT_EQ(user, user.toUpper());

    {
        // The inner block ends the life of this scope object before the English one is created.
        LocaleScope de(Locale::german());
        EXPECT_EQ(userLocaleName(), QStringLiteral("de"));
        EXPECT_EQ(userDecimalSeparator(), QStringLiteral(","));
        EXPECT_EQ(languageCode(userLocaleName()), 3);
    }
    {
        LocaleScope en(Locale::english());
        EXPECT_EQ(userDecimalSeparator(), QStringLiteral("."));
        EXPECT_EQ(languageCode(userLocaleName()), 1);
    }
    EXPECT_EQ(languageCode("EN"), 3); // exact, case-sensitive
    // A language other than German or English gets the German code too.
    EXPECT_EQ(languageCode("fr"), 3);

    int slept = 0;
    // The hook receives the milliseconds of each call: 250 + 1500 = 1750 shows that both arrived
    // unchanged.
    setSleepHook([&](int ms) { slept += ms; });
    Sleep(250);
    Sleep(1500);
    // The hook holds a reference to a local variable, so it must be removed before the test
    // returns.
    setSleepHook({});
    EXPECT_EQ(slept, 1750);

    QString started;
    // The hook's return value becomes the result of startProgram, so the path need not exist.
    setStartHook([&](const QString& p, const QStringList&, const QString&) { started = p; return true; });
    EXPECT_TRUE(startProgram("/stage/KAVELOR"));
    setStartHook({});
    EXPECT_EQ(started, QStringLiteral("/stage/KAVELOR"));
    // With the hook removed a real start is attempted, and its failure is reported as false, not
    // raised.
    EXPECT_FALSE(startProgram("/nonexistent/program/for/sure"));
}

TEST(System, DoEventsRunsQueuedWork)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // One round need not deliver the timer, so up to 50 are allowed; the limit keeps a timer that
    // never fires from hanging the test.
    for (int i = 0; i < 50 && !ran; ++i)
        DoEvents();
    EXPECT_TRUE(ran);
}

TEST(Locale, FromQLocale)
{
    // Language and country are given explicitly, so the result does not depend on the machine's
    // locale.
    const Locale de = Locale::fromQLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.name, QStringLiteral("de"));
    EXPECT_EQ(de.decimal, QLatin1Char(','));
    EXPECT_EQ(de.group, QLatin1Char('.'));
    EXPECT_EQ(de.dateOrder, Locale::DateOrder::DMY);
    EXPECT_EQ(de.dateSeparator, QLatin1Char('.'));
    const Locale us = Locale::fromQLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.name, QStringLiteral("en"));
    EXPECT_EQ(us.decimal, QLatin1Char('.'));
    EXPECT_EQ(us.dateOrder, Locale::DateOrder::MDY);
    // The default date and time texts keep four-digit years and plain blanks.
    EXPECT_EQ(de.shortDate, QStringLiteral("dd/mm/yyyy"));
    // In these patterns "nn" stands for minutes, since "mm" already means the month.
    EXPECT_EQ(de.longTime, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(us.shortDate, QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(us.longTime, QStringLiteral("h:nn:ss AM/PM"));
    // The C locale has no language of its own and is treated as English.
    EXPECT_EQ(Locale::fromQLocale(QLocale::c()).name, QStringLiteral("en"));
}
