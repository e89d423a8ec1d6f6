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
    EXPECT_EQ(pdfPages(pdf), 2); // the input graphics page, then the result page
    for (const char* page : {"screen/page-1.png", "screen/page-2.png"}) {
        const QImage screen(dir.filePath(QString::fromLatin1(page)));
        EXPECT_EQ(screen.size(), QSize(1600, 1000)) << page;
    }

    // The first build wrote the diagrams' defaults and cleared the flag; the first drawing
    // of the input set its structure view's and legend's rows.
    auto c = db::Connection::open(db, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT COUNT(*) FROM G0 WHERE IDOBJEKT < 100"));
    EXPECT_EQ(vb::CInt(rs->value(0)), 4);
    rs = c->openRecordset(QStringLiteral("SELECT IDOBJEKT FROM G0 WHERE IDOBJEKT > 100 ORDER BY IDOBJEKT"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CInt(rs->value(0)), 111);
    rs->MoveNext();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CInt(rs->value(0)), 113);
    rs = c->openRecordset(QStringLiteral("SELECT BONEU FROM A1"));
    EXPECT_FALSE(vb::CBool(rs->value(0)));
    c->close();

    // Again from the stored results.
    EXPECT_EQ(print({db, pdf}).exit, 0);
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST(TarnoPrint, PrintsAComputedPlateShowingEachQuantity)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("P-2/TARNO.mdb"));
    {
        auto c = project(db);
        addPlate(*c, 2, Plate{});
        ASSERT_TRUE(computeActive(*c));
        c->close();
    }
    const QString pdf = dir.filePath(QStringLiteral("plate.pdf"));
    for (int q = 0; q <= 5; ++q) {
        if (q > 0) {
            auto c = db::Connection::open(db, db::Connection::Mode::ReadWrite);
            c->execute(QStringLiteral("UPDATE A1 SET BOA1 = %1").arg(q));
            c->close();
        }
        const Outcome ok = print({db, pdf, QStringLiteral("--screen"), dir.filePath(QStringLiteral("screen"))});
        EXPECT_EQ(ok.exit, 0) << q << ok.err.toStdString();
        EXPECT_EQ(pdfPages(pdf), 2) << q; // the input graphics page, then the results
    }
    // The views' and the legends' rows of both pages and the load scales of the first build.
    auto c = db::Connection::open(db, db::Connection::Mode::ReadOnly);
    auto rs = c->openRecordset(QStringLiteral("SELECT IDOBJEKT FROM G0 ORDER BY IDOBJEKT"));
    std::vector<int> rows;
    for (; !rs->eof(); rs->MoveNext())
        rows.push_back(vb::CInt(rs->value(0)));
    EXPECT_EQ(rows, (std::vector<int>{11, 12, 111, 113}));
    rs = c->openRecordset(QStringLiteral("SELECT KMAL FROM E4"));
    EXPECT_FLOAT_EQ(vb::CSng(rs->value(0)), 10.0f / 500);
    c->close();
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
    EXPECT_TRUE(o.err.contains(QStringLiteral("[Drucken von Eingabeseite 1] Laufzeit-Fehler: 482"))) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QStringLiteral("[Drucken von Seite 1] Laufzeit-Fehler: 482"))) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(TarnoPrint, AnInfiniteStoredNumberIsReportedByItsPicturesAndFails)
{
    // SQLite keeps an infinite REAL (9e999): the pictures that draw it report the overflow,
    // the report is printed to the end, and the status says that boxes were shown.
    const struct {
        const char* what;
        bool plate;
        const char* sql;
        QStringList pictures;
    } cases[] = {
        {"a beam's moment", false, "UPDATE A2_3 SET M = 9e999 WHERE I1 = 4", {"Bild15", "Bild16"}},
        {"a plate's moment", true, "UPDATE A3 SET MX = 9e999 WHERE I1 = 1 AND I2 = 1", {"Bild16"}},
        {"a beam's length", false, "UPDATE E2 SET L = 9e999",
         {"Bild111", "Bild112", "Bild114", "Bild11", "Bild12", "Bild13", "Bild14", "Bild15"}},
    };
    for (const auto& k : cases) {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-3/TARNO.mdb"));
        {
            auto c = project(db);
            if (k.plate)
                addPlate(*c, 1, Plate{});
            else
                addBeam(*c, 1, Beam{});
            ASSERT_TRUE(computeActive(*c)) << k.what;
            c->execute(QString::fromLatin1(k.sql));
            c->close();
        }
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Outcome o = print({db, pdf});
        EXPECT_EQ(o.exit, 1) << k.what << ": " << o.err.toStdString();
        for (const QString& n : k.pictures)
            EXPECT_TRUE(o.err.contains(QStringLiteral("[%1] Laufzeit-Fehler: 6\nÜberlauf").arg(n)))
                << k.what << " " << n.toStdString() << ": " << o.err.toStdString();
        // Each picture once as loaded, once on paper and once as drawn again on the screen.
        EXPECT_EQ(o.err.count(QStringLiteral("Laufzeit-Fehler")), 3 * k.pictures.size()) << o.err.toStdString();
        EXPECT_TRUE(o.err.contains(QStringLiteral("message box(es) were shown"))) << k.what;
        EXPECT_EQ(pdfPages(pdf), 2) << k.what;
    }
}

} // namespace
