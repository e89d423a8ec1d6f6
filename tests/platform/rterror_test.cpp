#include "platform/vb/rterror.h"
#include <gtest/gtest.h>

TEST(RtError, CarriesNumberAndGermanDescription)
{
    try {
        vb::raise(6);
        FAIL();
    } catch (const vb::RtError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QStringLiteral("Überlauf"));
    }
}
