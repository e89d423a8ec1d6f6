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
                                    "INSERT INTO T VALUES (0, 1.5), (1, NULL), (2, '2,5'), (3, 'abc'), (4, 1e300);"));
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

        EXPECT_FALSE(rows.next());
        EXPECT_EQ(errorOf([&] { (void)rows.isNull(0); }), vb::err::NoCurrentRecord) << "after the last row";
    }
    EXPECT_EQ(errorOf([&] { db::Cursor bad(*c, QStringLiteral("SELECT Y FROM T")); }), vb::err::Database);
}

} // namespace
