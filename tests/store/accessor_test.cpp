// Creation on the active input set, connection choice, index queries, lists, deleting.
#include "fixture.h"
#include "store/schema.h"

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

    msgs.clear();
    msgs.answer(vb::vbOK);
    d.setETABELLE(QStringLiteral("FEHLT"));
    EXPECT_FALSE(d.INDEX(mini, maxi, an, {QStringLiteral("I1")}));
    EXPECT_EQ(msgs.boxes().size(), 1u);
    ASSERT_TRUE(d.lastError());
    EXPECT_EQ(d.lastError()->number(), vb::err::Database);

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
