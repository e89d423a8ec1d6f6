// The forward-only cursor: numbers, Nulls and text read as the recordset would convert them,
// no row before the first move or after the last, and its statement free again afterwards.
#include "platform/db/cursor.h"
#include "platform/vb/locale.h"
#include "support/errorof.h"

#include <gtest/gtest.h>

using testsupport::errorOf;

namespace {

TEST(Cursor, ReadsNumbersNullsAndTextAsARecordsetWould)
{
    vb::LocaleScope locale{vb::Locale::german()};
    auto c = db::Connection::memory();
    c->executeScript(QStringLiteral("CREATE TABLE T (I1 SMALLINT, X REAL);"
                                    "INSERT INTO T VALUES (0, 1.5), (1, NULL), (2, '2,5'), (3, 'abc'), (4, 1e300), "
                                    "(5, x'3132');"));
    for (int run = 0; run < 2; ++run) { // the cached statement is reset for the next walk
        db::Cursor rows(*c, QStringLiteral("SELECT I1, X FROM T WHERE I1 >= ? ORDER BY I1"), {vb::Variant(int16_t(0))});
        EXPECT_EQ(errorOf([&] { (void)rows.value(1); }), vb::err::NoCurrentRecord) << "before the first row";

        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.integer(0), 0);
        EXPECT_EQ(rows.single(1), 1.5f);

        ASSERT_TRUE(rows.next());
        EXPECT_TRUE(rows.isNull(1));
        EXPECT_EQ(rows.value(1), std::nullopt);
        EXPECT_EQ(rows.number(1), 0.0);

        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(1), 2.5); // text in the user's locale, as a recordset converts it

        ASSERT_TRUE(rows.next());
        EXPECT_EQ(errorOf([&] { (void)rows.value(1); }), vb::err::TypeMismatch);

        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.value(1), 1e300);
        EXPECT_EQ(errorOf([&] { (void)rows.single(1); }), vb::err::Overflow); // beyond a Single

        ASSERT_TRUE(rows.next());
        EXPECT_EQ(errorOf([&] { (void)rows.value(1); }), vb::err::TypeMismatch); // the bytes of "12"

        EXPECT_FALSE(rows.next());
        EXPECT_EQ(errorOf([&] { (void)rows.isNull(0); }), vb::err::NoCurrentRecord) << "after the last row";
    }
    EXPECT_EQ(errorOf([&] { db::Cursor bad(*c, QStringLiteral("SELECT Y FROM T")); }), vb::err::Database);
}

// Values of their own type whatever the column says: a key column can hold a fraction or a
// text that no conversion may pass off as a whole number.
TEST(Cursor, StoredGivesEachValueOfItsOwnType)
{
    auto c = db::Connection::memory();
    c->executeScript(QStringLiteral("CREATE TABLE T (N INTEGER, I1 SMALLINT);"
                                    "INSERT INTO T VALUES (0, 7), (1, 1.5), (2, 'x'), (3, NULL), (4, 5000000000), "
                                    "(5, x'3132'), (6, x'00');"
                                    "CREATE TABLE U (I1 TEXT); INSERT INTO U VALUES (10);"));
    db::Cursor rows(*c, QStringLiteral("SELECT I1 FROM T ORDER BY N"));
    // A blob is no text, whatever its bytes spell: it is named by its size.
    const vb::Variant expected[] = {vb::Variant(int32_t(7)), vb::Variant(1.5), vb::Variant("x"), vb::Variant::null(),
                                    vb::Variant(5e9), vb::Variant::blob(2), vb::Variant::blob(1)};
    for (const vb::Variant& e : expected) {
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.stored(0), e);
        EXPECT_EQ(rows.stored(0).isBlob(), e.isBlob());
    }
    EXPECT_EQ(vb::Variant::blob(2).asString(), QStringLiteral("BLOB (2 Bytes)"));
    EXPECT_EQ(vb::Variant::blob(1).asString(), QStringLiteral("BLOB (1 Byte)"));
    EXPECT_NE(vb::Variant::blob(2), vb::Variant("BLOB (2 Bytes)"));
    db::Cursor text(*c, QStringLiteral("SELECT I1 FROM U"));
    ASSERT_TRUE(text.next());
    EXPECT_EQ(text.stored(0), vb::Variant("10"));
}

} // namespace
