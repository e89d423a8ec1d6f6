// tarno-print, run as a program on project databases computed by the program's own
// computation.
#include "pages/result/fixture.h"
#include "platform/db/recordset.h"
#include "platform/vb/runtime.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace resultpage::testing;

struct Outcome {
    int exit;
    QString err;
};

Outcome print(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TARNO_PRINT), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST(TarnoPrint, PrintsTheComputedBeamAndItsScreen)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
    {
        auto c = project(db);
        addBeam(*c, 1, Beam{});
        ASSERT_TRUE(computeActive(*c));
        c->close();
    }
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const Outcome ok = print({db, pdf, QStringLiteral("--screen"), dir.filePath(QStringLiteral("screen"))});
    EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
    EXPECT_FALSE(ok.err.contains(QLatin1Char('['))) << ok.err.toStdString(); // no message box
    EXPECT_EQ(pdfPages(pdf), 1); // the result page alone
    const QImage screen(dir.filePath(QStringLiteral("screen/page-2.png")));
    EXPECT_EQ(screen.size(), QSize(1600, 1000));

    // The first build wrote the diagrams' defaults and cleared the flag.
    auto c = db::Connection::open(db, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT COUNT(*) FROM G0"));
    EXPECT_EQ(vb::CInt(rs->value(0)), 4);
    rs = c->openRecordset(QStringLiteral("SELECT BONEU FROM A1"));
    EXPECT_FALSE(vb::CBool(rs->value(0)));
    c->close();

    // Again from the stored results.
    EXPECT_EQ(print({db, pdf}).exit, 0);
    EXPECT_EQ(pdfPages(pdf), 1);
}

TEST(TarnoPrint, FailsWithoutResultsDatabaseOrPrinter)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("TARNO.mdb"));
    {
        auto c = project(db);
        addBeam(*c, 1, Beam{});
        c->close();
    }
    struct Case {
        const char* what;
        QStringList args;
        const char* err;
    } cases[] = {
        {"no stored results", {db, dir.filePath(QStringLiteral("a.pdf"))}, "no stored results"},
        {"no database", {dir.filePath(QStringLiteral("none.mdb")), dir.filePath(QStringLiteral("a.pdf"))}, "no database"},
        {"usage", {db}, "usage"},
    };
    for (const Case& k : cases) {
        const Outcome o = print(k.args);
        EXPECT_EQ(o.exit, 1) << k.what;
        EXPECT_TRUE(o.err.contains(QString::fromLatin1(k.err))) << k.what << ": " << o.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.pdf"))));

    // An unreadable database, and a PDF that cannot be written: the print box goes to the
    // error output, answered Cancel, and no file is left.
    QFile junk(dir.filePath(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database");
    junk.close();
    EXPECT_EQ(print({junk.fileName(), dir.filePath(QStringLiteral("a.pdf"))}).exit, 1);

    {
        auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
        ASSERT_TRUE(computeActive(*c));
        c->close();
    }
    const QString nowhere = dir.filePath(QStringLiteral("missing/a.pdf"));
    const Outcome o = print({db, nowhere});
    EXPECT_EQ(o.exit, 1);
    EXPECT_TRUE(o.err.contains(QStringLiteral("[Drucken von Seite 1] Laufzeit-Fehler: 482"))) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
