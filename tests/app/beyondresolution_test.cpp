// tarno-compute and tarno-print on input sets whose values the computation cannot resolve:
// a beam whose point moment drowns its load, a plate whose loads sum to 0 (the plate method
// divides by that sum), loads whose results overflow the Single's range. The computation
// says why in one message in the user's language and ends with status 1; the project keeps
// its bytes, and no report is printed.
#include "pages/result/fixture.h"
#include "support/filebytes.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace resultpage::testing;

struct Outcome {
    int exit;
    QStringList lines;
};

Outcome run(const char* tool, const QStringList& args, const char* locale)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(tool), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)};
}

} // namespace

TEST(BeyondResolution, BothToolsRefuseTheSetAndLeaveTheProjectAsItWas)
{
    const struct {
        const char* what;
        bool plate;
        const char* sql;
        const char* locale;
        const char* says; // a part of the last line of tarno-compute
    } cases[] = {
        {"a beam's point moment drowns its load", false, "UPDATE E3 SET MX = 3e38 WHERE I1 = 0", "de_DE.UTF-8",
         "Die Werte des Datensatzes liegen außerhalb dessen, was die Berechnung auflösen kann: die Bodenreaktionen ("},
        {"a plate without load", true, "UPDATE E2_2 SET P = 0; DELETE FROM E3", "de_DE.UTF-8",
         "Die Lasten der Platte ergeben in Summe 0 kN. Das Plattenverfahren teilt durch diese Summe, so ist die "
         "Platte nicht lösbar; es wurde nichts berechnet."},
        {"a plate whose loads cancel", true,
         "UPDATE E2_2 SET P = 0; UPDATE E3 SET X = 2; INSERT INTO E3 (ID, I1, X, Y, P, MX, MY) VALUES (1, 1, 6, 3, -500, 0, 0)",
         "en_US.UTF-8", "The loads of the plate sum to 0 kN. The plate method divides by that sum"},
        {"1e20 kN on a plate", true, "UPDATE E2_2 SET P = 0; UPDATE E3 SET P = 1e20", "de_DE.UTF-8",
         "auflösen kann: A3."},
        {"3.4e38 kN/m² on a plate", true, "UPDATE E2_2 SET P = 3.4e38", "en_US.UTF-8",
         "beyond what the computation can resolve: A2_1.P (K = 0, I1 = 0) overflows; nothing was computed."},
        {"moments of 2^31 on a plate", true,
         "UPDATE E2_3 SET M0 = 2147483648, MN = 2147483648; UPDATE E3 SET MX = 2147483648, MY = 2147483648",
         "en_US.UTF-8", "the soil reactions ("},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("P-1/TARNO.mdb"));
        {
            auto c = project(db);
            if (k.plate)
                addPlate(*c, 1, Plate{});
            else
                addBeam(*c, 1, Beam{});
            ASSERT_TRUE(computeActive(*c));
            c->executeScript(QString::fromUtf8(k.sql));
            c->close();
        }
        const QByteArray before = testsupport::contents(db);

        const Outcome computed = run(TARNO_COMPUTE, {db}, k.locale);
        EXPECT_EQ(computed.exit, 1);
        ASSERT_FALSE(computed.lines.isEmpty());
        for (const QString& line : computed.lines)
            EXPECT_TRUE(line.startsWith(QStringLiteral("tarno-compute: "))) << line.toStdString();
        // One message, and the last line names it.
        EXPECT_EQ(computed.lines.filter(QRegularExpression(QStringLiteral("^tarno-compute: \\["))).size(), 1);
        EXPECT_TRUE(computed.lines.back().contains(QString::fromUtf8(k.says))) << computed.lines.back().toStdString();
        EXPECT_EQ(testsupport::contents(db), before) << "the project changed";

        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        const Outcome printed = run(TARNO_PRINT, {db, pdf}, k.locale);
        EXPECT_EQ(printed.exit, 1);
        ASSERT_FALSE(printed.lines.isEmpty());
        // It names the cause as the computation words it.
        EXPECT_TRUE(printed.lines.back().contains(QString::fromUtf8(k.says))) << printed.lines.back().toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(testsupport::contents(db), before) << "the project changed";
    }
}
