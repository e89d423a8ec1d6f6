// Creation on the active input set, connection choice, index queries, lists, deleting.
#include "fakes.h"
#include "fixture.h"
#include "platform/vb/command.h"
#include "platform/vb/errorscope.h"
#include "store/schema.h"
#include "support/retype.h"

using namespace storetest;
using store::clsDATEN;
using store::Selection;

class Accessor : public StoreTest {};

TEST_F(Accessor, WithoutActiveSetSelectsTheRowsOfIdZero)
{
    addSet(3, QStringLiteral("A"), false);
    exec(QStringLiteral("INSERT INTO E2 (ID, L) VALUES (0, 4), (3, 9)"));
    clsDATEN d(session);
    EXPECT_EQ(d.ESPIDW(), 0);
    EXPECT_EQ(d.ETABELLE(), QStringLiteral("E1"));
    EXPECT_EQ(d.ESPID(), QStringLiteral("ID"));
    EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [ID] FROM [E1] WHERE [AKT]=true"));
    d.setETABELLE(QStringLiteral("E2"));
    float l = 0;
    ASSERT_TRUE(d.DTVS(QStringLiteral("L"), l));
    EXPECT_EQ(l, 4.0f);
}

TEST_F(Accessor, SeveralActiveSetsTakeTheFirstInserted)
{
    addSet(9, QStringLiteral("Z"), true);
    addSet(2, QStringLiteral("A"), true);
    exec(QStringLiteral("UPDATE E1 SET KOM='x' WHERE ID=9")); // an update does not reorder
    EXPECT_EQ(clsDATEN(session).ESPIDW(), 9);
}

TEST_F(Accessor, ClosedConnectionShowsTheRunTimeBoxAndStaysOnIdZero)
{
    cnn->close();
    msgs.answer(vb::vbOK);
    clsDATEN d(session);
    EXPECT_EQ(d.ESPIDW(), 0);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error: 3704\r\n")));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Datenfehler"));
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
}

TEST_F(Accessor, EmdbOfMissingFileKeepsTheConnection)
{
    clsDATEN d(session);
    bool bomdb = true;
    d.setEMDB(QStringLiteral("FEHLT"), &bomdb);
    EXPECT_FALSE(bomdb);
    EXPECT_EQ(d.EMDB(), QStringLiteral("FEHLT"));
    EXPECT_EQ(d.connection(), cnn);

    QDir(dir.path()).mkpath(QStringLiteral("TE0001.00"));
    const QString other = dir.filePath(QStringLiteral("TE0001.00/ANDERE.mdb"));
    store::createDatabase(other, store::DatabaseKind::Project)->execute(
        QStringLiteral("INSERT INTO E2 (ID, L) VALUES (0, 77)"));
    d.setEMDB(QStringLiteral("ANDERE"), &bomdb);
    EXPECT_TRUE(bomdb);
    EXPECT_NE(d.connection(), cnn);
    d.setETABELLE(QStringLiteral("E2"));
    float l = 0;
    ASSERT_TRUE(d.DTVS(QStringLiteral("L"), l));
    EXPECT_EQ(l, 77.0f);
    EXPECT_TRUE(cnn->isOpen()); // the previous connection is only released

    // A file that is no database: the box, and the accessor stays where it was.
    QFile junk(dir.filePath(QStringLiteral("TE0001.00/KAPUTT.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database, this is not a database, this is not a database");
    junk.close();
    const auto before = d.connection();
    msgs.answer(vb::vbOK);
    d.setEMDB(QStringLiteral("KAPUTT"), &bomdb);
    EXPECT_FALSE(bomdb);
    EXPECT_EQ(d.connection(), before);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Datenzugriff - Datenbank KAPUTT"));
}

TEST_F(Accessor, EbovChoosesThePresetsConnectionOutsideDeveloperMode)
{
    auto presets = db::Connection::memory();
    session.cnnX_V = presets;
    clsDATEN d(session);
    d.setEBOV(true);
    EXPECT_EQ(d.connection(), presets);
    d.setEBOV(false);
    EXPECT_EQ(d.connection(), cnn);
    // In developer mode the presets are the working copy's.
    session.programFolder = QStringLiteral("/home/x/Source/TARNO");
    clsDATEN dev(session);
    dev.setEBOV(true);
    EXPECT_EQ(dev.connection(), cnn);
}

TEST_F(Accessor, IndexGivesFirstLastAndCount)
{
    addSet(7, QStringLiteral("A"), true);
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    int16_t mini = 5, maxi = 5, an = 5;
    EXPECT_TRUE(d.INDEX(mini, maxi, an, {QStringLiteral("I1")}));
    EXPECT_EQ((std::vector<int16_t>{mini, maxi, an}), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_TRUE(msgs.boxes().empty());

    exec(QStringLiteral("INSERT INTO E3 (ID, I1) VALUES (7, 4), (7, 1), (7, 2), (8, 9)"));
    EXPECT_TRUE(d.INDEX(mini, maxi, an, {QStringLiteral("I1")}));
    EXPECT_EQ((std::vector<int16_t>{mini, maxi, an}), (std::vector<int16_t>{1, 4, 3}));

    exec(QStringLiteral("INSERT INTO G0 (ID, IDOBJEKT) VALUES (7, 111), (7, 111), (7, 112)"));
    d.setETABELLE(QStringLiteral("G0"));
    d.INDEX(mini, maxi, an, {QStringLiteral("ID"), 7, QStringLiteral("IDOBJEKT"), 111, QStringLiteral("IDOBJEKT")});
    EXPECT_EQ((std::vector<int16_t>{mini, maxi, an}), (std::vector<int16_t>{111, 111, 2}));

    int32_t lmin = 0, lmax = 0, lan = 0;
    d.INDEXL(lmin, lmax, lan, {QStringLiteral("IDOBJEKT")});
    EXPECT_EQ((std::vector<int32_t>{lmin, lmax, lan}), (std::vector<int32_t>{111, 112, 3}));
    vb::Variant vmin, vmax;
    d.INDEXV(vmin, vmax, an, {QStringLiteral("IDOBJEKT")});
    EXPECT_EQ(vmin, vb::Variant(int16_t(111)));
    EXPECT_EQ(vmax, vb::Variant(int16_t(112)));
    EXPECT_EQ(an, 3);
}

TEST_F(Accessor, IndexErrorsShowTheRunTimeBoxTitledIndex)
{
    addSet(7, QStringLiteral("A"), true);
    exec(QStringLiteral("INSERT INTO E3 (ID, I1) VALUES (7, NULL), (7, 2)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    int16_t mini = 5, maxi = 5, an = 5;
    msgs.answer(vb::vbOK); // the Null first value cannot become an Integer
    EXPECT_FALSE(d.INDEX(mini, maxi, an, {QStringLiteral("I1")})); // OK goes on, but the run failed
    EXPECT_EQ((std::vector<int16_t>{mini, maxi, an}), (std::vector<int16_t>{5, 2, 2}));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error: 94\r\n")));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Index"));

    // A table that is not there ends the command: its box, OK only, names it.
    msgs.clear();
    d.setETABELLE(QStringLiteral("FEHLT"));
    EXPECT_THROW(d.INDEX(mini, maxi, an, {QStringLiteral("I1")}), vb::RtError);
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("Laufzeit-Error: 3000\r\nDie Tabelle FEHLT fehlt in der Datenbank"));
    EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Index"));
    EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);

    // More rows than a 16-bit count holds is an overflow.
    msgs.clear();
    msgs.answer(vb::vbOK);
    d.setETABELLE(QStringLiteral("E3"));
    exec(QStringLiteral("DELETE FROM E3"));
    exec(QStringLiteral("INSERT INTO E3 (ID, I1) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i < 32768) SELECT 7, 3 FROM n"));
    EXPECT_FALSE(d.INDEX(mini, maxi, an, {QStringLiteral("I1")}));
    ASSERT_EQ(msgs.boxes().size(), 1u);
    EXPECT_TRUE(msgs.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Error: 6\r\n")));
}

// SQLite keeps a key's own type whatever the column says. INDEX takes the keys as stored and
// in numeric order: whole numbers (integers, whole reals) are counted as before; a fraction
// or any text among them, or a bound its outputs cannot hold, fails the call with the box
// that names table, column and value.
// A table or column that the database lacks ends the command at the first member that meets
// it, whatever the member: one box names it, and every later member of that command, on any
// table, raises the same at once without a box and leaves its variables as they were. The
// next command meets it again, once.
TEST_F(Accessor, AMissingTableOrColumnIsNamedOnceAndEndsTheCommand)
{
    addSet(7, QStringLiteral("A"), true);
    exec(QStringLiteral("INSERT INTO E4 (ID, BO0, BO2) VALUES (7, 1, 1)"));
    exec(QStringLiteral("INSERT INTO E2 (ID, L) VALUES (7, 10)"));
    const struct {
        const char* what;
        const char* sql;
        const char* named;
    } cases[] = {
        {"a column", "ALTER TABLE E4 DROP COLUMN BO2", "Die Spalte BO2 fehlt in der Tabelle E4"},
        {"a table", "DROP TABLE E4", "Die Tabelle E4 fehlt in der Datenbank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QString::fromLatin1(c.sql));
        clsDATEN e4(session), e2(session);
        e4.setETABELLE(QStringLiteral("E4"));
        e2.setETABELLE(QStringLiteral("E2"));
        int16_t bo = 7, mini = 7, maxi = 7, an = 7;
        std::vector<float> f(2, 5.0f);
        float l = 5;
        FakeComboBox cbo;
        std::vector<std::function<void()>> members = {
            [&] { e4.DTVI(QStringLiteral("BO2"), bo); },
            [&] { e4.DTVSF(QStringLiteral("BO2"), f); },
            [&] { e4.DVTI(QStringLiteral("BO2"), 1); },
            [&] { e4.INDEX(mini, maxi, an, {QStringLiteral("BO2")}); },
            [&] { e2.DTVS(QStringLiteral("L"), l); }, // a table that is there
            [&] { e4.DTFMM(QStringLiteral("BO2"), cbo); },
        };
        for (const bool reversed : {false, true}) {
            msgs.clear();
            vb::CommandScope command;
            if (reversed)
                std::reverse(members.begin(), members.end());
            for (const auto& member : members) {
                vb::ErrorScope sc(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Bild111"));
                EXPECT_THROW(sc.run(member), vb::RtError);
            }
            ASSERT_EQ(msgs.boxes().size(), 1u) << reversed;
            // The list's fixed box text gives way to the cause.
            const QString prefix = reversed ? QStringLiteral("3000\r\n") : QStringLiteral("Laufzeit-Fehler: 3000\r\n");
            EXPECT_EQ(msgs.boxes()[0].text, prefix + QString::fromUtf8(c.named));
            EXPECT_EQ(msgs.boxes()[0].title, reversed ? QStringLiteral("Datenfehler") : QStringLiteral("Bild111"));
            EXPECT_EQ(msgs.boxes()[0].style, vb::vbOKOnly | vb::vbExclamation);
        }
        EXPECT_EQ((std::vector<int16_t>{bo, mini, maxi, an}), (std::vector<int16_t>{7, 7, 7, 7}));
        EXPECT_EQ(f, (std::vector<float>{5, 5}));
        EXPECT_EQ(l, 5.0f);
        EXPECT_TRUE(cbo.items.isEmpty());
    }
}

TEST_F(Accessor, IndexRefusesKeysStoredAsFractionsOrTextOrOutOfRange)
{
    const struct {
        const char* what;
        const char* type; // I1 declared anew, or nothing
        const char* keys; // the set's I1 values
        bool ok;
        std::vector<int16_t> minMaxCount; // when ok
        const char* box;                  // else: the box's text
    } cases[] = {
        {"integers", "", "(7, 4), (7, 1), (7, 2)", true, {1, 4, 3}, ""},
        {"whole reals", "REAL", "(7, 12.0), (7, 2.0), (7, 3)", true, {2, 12, 3}, ""},
        {"numbers after 9", "", "(7, 12), (7, 9), (7, 10)", true, {9, 12, 3}, ""},
        {"a fraction", "", "(7, 0), (7, 1.5), (7, 2)", false, {}, "Laufzeit-Error: 13\r\nE3.I1 = 1.5 ist keine ganze Zahl"},
        {"a fraction last", "", "(7, 0), (7, 2.5)", false, {}, "Laufzeit-Error: 13\r\nE3.I1 = 2.5 ist keine ganze Zahl"},
        {"text that is no number", "", "(7, 0), (7, 'x')", false, {}, "Laufzeit-Error: 13\r\nE3.I1 = \"x\" ist keine ganze Zahl"},
        // In a TEXT column every key is text, "10" too: refused, never sorted before "2".
        {"text that holds a number", "TEXT", "(7, 2), (7, 10)", false, {}, "Laufzeit-Error: 13\r\nE3.I1 = \"2\" ist keine ganze Zahl"},
        // A whole number beyond the bounds' 16 bits is out of range, named, not a bare overflow.
        {"beyond 16 bits", "", "(7, 0), (7, 40000)", false, {},
         "Laufzeit-Error: 9\r\nE3.I1 = 40000 liegt außerhalb von -32768 bis 32767"},
        {"far beyond", "REAL", "(7, 0), (7, 1e20)", false, {},
         "Laufzeit-Error: 9\r\nE3.I1 = 1e+20 liegt außerhalb von -32768 bis 32767"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        msgs.clear();
        addSet(7, QStringLiteral("A"), true);
        if (*k.type)
            testsupport::retypeColumn(*cnn, QStringLiteral("E3"), QStringLiteral("I1"), QString::fromLatin1(k.type));
        exec(QStringLiteral("INSERT INTO E3 (ID, I1) VALUES %1, (8, 0.5)").arg(QLatin1String(k.keys)));
        clsDATEN d(session);
        d.setETABELLE(QStringLiteral("E3"));
        int16_t mini = -9, maxi = -9, an = -9;
        for (int i = 0; i < 3; ++i)
            msgs.answer(vb::vbCancel);
        EXPECT_EQ(d.INDEX(mini, maxi, an, {QStringLiteral("I1")}), k.ok);
        if (k.ok) {
            EXPECT_EQ((std::vector<int16_t>{mini, maxi, an}), k.minMaxCount);
            EXPECT_TRUE(msgs.boxes().empty());
            int32_t lmin = 0, lmax = 0, lan = 0;
            EXPECT_TRUE(d.INDEXL(lmin, lmax, lan, {QStringLiteral("I1")}));
            EXPECT_EQ((std::vector<int32_t>{lmin, lmax, lan}),
                      (std::vector<int32_t>{k.minMaxCount[0], k.minMaxCount[1], k.minMaxCount[2]}));
        } else {
            ASSERT_EQ(msgs.boxes().size(), 1u); // Cancel leaves the call
            EXPECT_EQ(msgs.boxes()[0].text, QString::fromUtf8(k.box));
            EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Index"));
            ASSERT_TRUE(d.lastError());
            EXPECT_EQ(d.lastError()->number(),
                      QString::fromUtf8(k.box).startsWith(QStringLiteral("Laufzeit-Error: 9\r\n"))
                          ? vb::err::Subscript
                          : vb::err::TypeMismatch);
        }
        TearDown();
    }
}

// Rows pair with array elements in numeric index order, whatever type a key is stored as.
TEST_F(Accessor, SelectionsOrderTheirRowsByNumber)
{
    addSet(7, QStringLiteral("A"), true);
    testsupport::retypeColumn(*cnn, QStringLiteral("E3"), QStringLiteral("I1"), QStringLiteral("TEXT"));
    exec(QStringLiteral("INSERT INTO E3 (ID, I1, P) VALUES (7, 10, 100), (7, 2, 20), (7, 9, 90), (7, 11, 110)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E3"));
    std::vector<float> p(4, 0.0f);
    ASSERT_TRUE(d.DTVSF(QStringLiteral("P"), p, {QStringLiteral("I1")}));
    EXPECT_EQ(p, (std::vector<float>{20, 90, 100, 110}));
    EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [P],[ID],[I1] FROM [E3] WHERE [ID] = 7 ORDER BY [I1]"));
}

// A new accessor takes the active set's ID as stored: a fraction does not round to another
// set's number, and text is no number; the box names it and the accessor stays on set 0.
TEST_F(Accessor, AnActiveSetWhoseIdIsNoSetNumberIsRefused)
{
    const struct {
        const char* what;
        const char* type; // E1.ID declared anew, or nothing
        const char* id;
        const char* box;
    } cases[] = {
        {"a fraction", "", "1.5", "Laufzeit-Error: 13\r\nE1.ID = 1.5 ist keine ganze Zahl"},
        {"text", "TEXT", "2", "Laufzeit-Error: 13\r\nE1.ID = \"2\" ist keine ganze Zahl"},
        {"Null", "", "NULL", "Laufzeit-Error: 94\r\nE1.ID = Null ist keine ganze Zahl"},
        {"beyond a Long", "", "3e9", "Laufzeit-Error: 9\r\nE1.ID = 3000000000 liegt außerhalb von 1 bis 2147483647"},
        // The program numbers its sets from 1: an active row 0 is no set, not "none active".
        {"zero", "", "0", "Laufzeit-Error: 9\r\nE1.ID = 0 liegt außerhalb von 1 bis 2147483647"},
        {"below zero", "", "-3", "Laufzeit-Error: 9\r\nE1.ID = -3 liegt außerhalb von 1 bis 2147483647"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        msgs.clear();
        addSet(2, QStringLiteral("B"), false);
        if (*k.type)
            testsupport::retypeColumn(*cnn, QStringLiteral("E1"), QStringLiteral("ID"), QString::fromLatin1(k.type));
        exec(QStringLiteral("INSERT INTO E1 (ID, KEN, AKT) VALUES (%1, 'A', 1)").arg(QLatin1String(k.id)));
        msgs.answer(vb::vbOK);
        clsDATEN d(session);
        EXPECT_EQ(d.ESPIDW(), 0);
        ASSERT_EQ(msgs.boxes().size(), 1u);
        EXPECT_EQ(msgs.boxes()[0].text, QString::fromUtf8(k.box));
        EXPECT_EQ(msgs.boxes()[0].title, QStringLiteral("Datenfehler"));
        ASSERT_TRUE(d.lastError());
        TearDown();
    }
    SetUp();
    addSet(4, QStringLiteral("A"), true);
    clsDATEN sound(session);
    EXPECT_EQ(sound.ESPIDW(), 4);
    EXPECT_FALSE(sound.lastError());
}

TEST_F(Accessor, ListsAreOrderedByIdentifier)
{
    addSet(1, QStringLiteral("b"), true);
    addSet(2, QStringLiteral("C"), false);
    addSet(3, QStringLiteral("a"), true);
    clsDATEN d(session);
    std::vector<int32_t> ids{42};
    d.LID(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 1, 2}));
    d.LID(ids, true);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 1}));
    std::vector<QString> kens;
    d.LKEN(kens, true);
    EXPECT_EQ(kens, (std::vector<QString>{"a", "b"}));
    EXPECT_EQ(d.lastSql(), QStringLiteral("SELECT [KEN] FROM [E1] WHERE [AKT]=true ORDER BY [KEN]"));
    exec(QStringLiteral("DELETE FROM E1"));
    d.LID(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 1})); // no rows: left as it was
}

TEST_F(Accessor, LoeschenDeletesTheSelectionOnly)
{
    addSet(7, QStringLiteral("A"), true);
    exec(QStringLiteral("INSERT INTO E2_2 (ID, K) VALUES (7, 0), (7, 1), (7, 1), (8, 1)"));
    clsDATEN d(session);
    d.setETABELLE(QStringLiteral("E2_2"));
    EXPECT_TRUE(d.LOESCHEN({QStringLiteral("K"), 1}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, K FROM E2_2 ORDER BY rowid")),
              (std::vector<QStringList>{{"7", "0"}, {"8", "1"}}));
    EXPECT_TRUE(d.LOESCHEN());
    EXPECT_EQ(rows(QStringLiteral("SELECT ID FROM E2_2")), (std::vector<QStringList>{{"8"}}));
}
