// Empty databases of each kind, and the administration row.
#include "fixture.h"
#include "store/schema.h"

using namespace storetest;

// Creates databases with store::createDatabase and compares their tables and columns with those of
// the fixture's database. It also covers what happens when the file already exists, and how
// writeAdminRow treats a user who has a row already. Each new database goes into the fixture's
// temporary folder, beside the project database.
class Schema : public StoreTest {};

TEST_F(Schema, EachKindHoldsItsOwnTablesWithTheSameColumnsAsTheSchemaFile)
{
    struct Case {
        store::DatabaseKind kind;
        QStringList tables;
    };
    // The lists are compared as a whole, so the order of the tables counts as well as their names.
    const Case cases[] = {
        {store::DatabaseKind::Project, {"E1", "E2", "E2_1", "E2_2", "E2_3", "E3", "E4", "A1", "A2_1", "A2_2",
                                        "A2_3", "A3", "G0", "G1", "G2_1", "G2_2", "G3", "G4"}},
        {store::DatabaseKind::Archive, {"ADMIN"}},
        {store::DatabaseKind::Presets, {"TARNO_VE1", "TARNO_VE2"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each kind needs a file name of its own, because createDatabase refuses a file that
        // exists.
        auto made = store::createDatabase(dir.filePath(QStringLiteral("k%1.mdb").arg(n++)), c.kind);
        EXPECT_EQ(made->tables(), c.tables);
        for (const QString& t : c.tables) {
            std::vector<QString> a, b;
            for (const auto& col : made->columns(t))
                a.push_back(col.name + QLatin1Char(' ') + col.declared);
            for (const auto& col : cnn->columns(t)) // the fixture's database, from data/schema.sql
                b.push_back(col.name + QLatin1Char(' ') + col.declared);
            EXPECT_EQ(a, b) << t.toStdString();
        }
    }
}

TEST_F(Schema, ExistingFileIsKeptUnlessReplaced)
{
    const QString p = dir.filePath(QStringLiteral("P.mdb"));
    store::createDatabase(p, store::DatabaseKind::Project)->execute(QStringLiteral("INSERT INTO E1 (ID) VALUES (1)"));
    // The refusal must come before anything in the file is touched: the row inserted above is
    // still counted below.
    EXPECT_THROW(store::createDatabase(p, store::DatabaseKind::Project), vb::RtError);
    EXPECT_EQ(db::Connection::open(p)->openRecordset(QStringLiteral("SELECT ID FROM E1"))->RecordCount(), 1);
    // With true as third argument the old file gives way to an empty one, so the count drops from
    // 1 to 0.
    EXPECT_EQ(store::createDatabase(p, store::DatabaseKind::Project, true)
                  ->openRecordset(QStringLiteral("SELECT ID FROM E1"))
                  ->RecordCount(),
              0);
}

TEST_F(Schema, AdminRowReplacesTheUsersRow)
{
    auto a = store::createDatabase(dir.filePath(QStringLiteral("ARCHIV.mdb")), store::DatabaseKind::Archive);
    store::writeAdminRow(*a, {"MEIER", "KAVELOR", "/p", "TE0001.00", "Meier"});
    // The apostrophe would end a quoted SQL text early, so this name also checks how the value
    // gets into the statement.
    store::writeAdminRow(*a, {"O'HARA", "KAVELOR", "/q", "TE0002.00", "O'Hara"});
    // "meier" replaces "MEIER" although case and program differ, so the user name alone decides,
    // without regard to case. Three writes leave two rows, the new one last.
    store::writeAdminRow(*a, {"meier", "TARNO", "/p2", "TE0003.00", "Meier"});
    auto rs = a->openRecordset(QStringLiteral("SELECT BENUTZER, PROG, PROJEKT FROM ADMIN ORDER BY rowid"));
    std::vector<QStringList> got;
    for (; !rs->eof(); rs->MoveNext())
        got.push_back({vb::CStr(rs->value(0)), vb::CStr(rs->value(1)), vb::CStr(rs->value(2))});
    EXPECT_EQ(got, (std::vector<QStringList>{{"O'HARA", "KAVELOR", "TE0002.00"}, {"meier", "TARNO", "TE0003.00"}}));
}
