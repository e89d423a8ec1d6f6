// tarno-print and tarno-compute start whatever their files are named and whatever the
// environment says about Qt's platform: a file named like one of Qt's options is a file, and
// the pages draw offscreen, at their own size, with or without a display.
#include "pages/result/fixture.h"
#include "support/pdfpages.h"
#include "support/toolrun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace resultpage::testing;
using testsupport::ToolOutcome;
using testsupport::runTool;

// Builds the shared starting database: set 1 with a default Beam, computed and closed again before
// a tool opens the file. An ASSERT in here leaves just this helper, so the tests call it through
// ASSERT_NO_FATAL_FAILURE to stop as well.
void computedBeam(const QString& db)
{
    auto c = project(db);
    addBeam(*c, 1, Beam{});
    ASSERT_TRUE(computeActive(*c));
    c->close();
}

TEST(ToolStart, FileNamesLikeQtOptionsAreFiles)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    const char* const names[] = {"-platform", "--platform", "-style", "-qwindowgeometry", "-display", "-reverse",
                                 "-session", "-widgetcount", "-qmljsdebugger=port:1234", "--", "-"};
    // The bare name reaches the tool as its argument, with the temporary directory passed beside
    // it. A full path would begin with a slash or a drive and hide the leading dash the test is
    // about.
    for (const char* n : names) {
        SCOPED_TRACE(n);
        const QString name = QString::fromLatin1(n);
        // QFile::copy does not overwrite, so the names in the list have to differ from one
        // another.
        ASSERT_TRUE(QFile::copy(db, dir.filePath(name)));
        const ToolOutcome computed = runTool(QStringLiteral(TARNO_COMPUTE), {name}, dir.path());
        EXPECT_EQ(computed.exit, 0) << computed.err.toStdString();
        // Printing follows computing on the same copy, and its output keeps the dash too, for
        // example "-style.pdf".
        const ToolOutcome printed = runTool(QStringLiteral(TARNO_PRINT), {name, name + QStringLiteral(".pdf")}, dir.path());
        EXPECT_EQ(printed.exit, 0) << printed.err.toStdString();
        EXPECT_EQ(testsupport::pdfPages(dir.filePath(name + QStringLiteral(".pdf"))), 2);
    }
    // The outputs named so too.
    const ToolOutcome o = runTool(QStringLiteral(TARNO_PRINT),
                                  {QStringLiteral("-platform"), QStringLiteral("-geometry"), QStringLiteral("--screen"),
                                   QStringLiteral("-stylesheet")},
                                  dir.path());
    // Here "-platform" is the database copied in the loop above, "-geometry" the PDF and
    // "-stylesheet" the folder for the page images; "--screen" alone is meant as an option.
    EXPECT_EQ(o.exit, 0) << o.err.toStdString();
    EXPECT_EQ(testsupport::pdfPages(dir.filePath(QStringLiteral("-geometry"))), 2);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("-stylesheet/page-2.png"))).size(), QSize(1600, 1000));
}

TEST(ToolStart, ThePagesDrawOffscreenWhateverTheEnvironmentSays)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("TARNO.mdb"));
    ASSERT_NO_FATAL_FAILURE(computedBeam(db));
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> set; // nullptr: removed
    } cases[] = {
        {"X11 without a display", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", nullptr}}},
        {"X11 with a display that is not there", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":7654"}}},
        {"Wayland without a compositor", {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", nullptr}}},
        {"a platform that does not exist", {{"QT_QPA_PLATFORM", "nothing-of-that-name"}}},
        {"an empty platform", {{"QT_QPA_PLATFORM", ""}}},
        {"no platform, no display", {{"QT_QPA_PLATFORM", nullptr}, {"DISPLAY", nullptr}}},
        {"a scale factor of 2", {{"QT_SCALE_FACTOR", "2"}}},
        {"a scale factor of 0", {{"QT_SCALE_FACTOR", "0"}}},
        {"a font resolution of 100000 dpi", {{"QT_FONT_DPI", "100000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting again from the system environment keeps the variables of one case out of the
        // next.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : c.set) {
            // A null pointer removes the variable, while "" sets it to an empty value; the two are
            // separate cases.
            if (value)
                env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            else
                env.remove(QString::fromLatin1(name));
        }
        const QString pdf = dir.filePath(QStringLiteral("report.pdf")), screen = dir.filePath(QStringLiteral("screen"));
        // The cases share their output paths. Without removing the earlier PDF and images, a run
        // that wrote nothing would pass on the files of the case before.
        QFile::remove(pdf);
        QDir(screen).removeRecursively();
        const ToolOutcome printed =
            runTool(QStringLiteral(TARNO_PRINT), {db, pdf, QStringLiteral("--screen"), screen}, QString(), env);
        EXPECT_EQ(printed.exit, 0) << printed.err.toStdString();
        EXPECT_EQ(testsupport::pdfPages(pdf), 2);
        // The size is in pixels and must not follow the environment: a scale factor of 2 applied
        // to the page would give 3200 x 2000.
        for (const char* page : {"/page-1.png", "/page-2.png"})
            EXPECT_EQ(QImage(screen + QLatin1String(page)).size(), QSize(1600, 1000)) << page;
        const ToolOutcome computed = runTool(QStringLiteral(TARNO_COMPUTE), {db}, QString(), env);
        EXPECT_EQ(computed.exit, 0) << computed.err.toStdString();
    }
}

} // namespace
