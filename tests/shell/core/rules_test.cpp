/*
 * Checks the shell's small text and number rules by calling each with literal values and comparing
 * the results; the tests share no state and need no installation, database or window.
 */
#include "shell/core/rules.h"

#include "support/qstring_print.h"

#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"

#include <gtest/gtest.h>

using namespace shell::core;

TEST(ShellRules, LanguageCodeFromLocaleName)
{
    // Of these names just the exact "en" gives 1; another language, upper case and an empty name
    // fall back to the 3 of "de".
    EXPECT_EQ(spracheFromLocaleName("de"), 3);
    EXPECT_EQ(spracheFromLocaleName("en"), 1);
    EXPECT_EQ(spracheFromLocaleName("fr"), 3);
    EXPECT_EQ(spracheFromLocaleName("EN"), 3); // case-sensitive
    EXPECT_EQ(spracheFromLocaleName(""), 3);
}

TEST(ShellRules, DeveloperFolderInAnyLetterCase)
{
    // The folder TARNO decides nothing, as all four paths end in it; "source" counts in either
    // case and also inside a longer name such as "sources".
    EXPECT_TRUE(isDeveloperFolder("D:/Source/TARNO"));
    EXPECT_TRUE(isDeveloperFolder("/home/x/tarno-SOURCE/TARNO"));
    EXPECT_TRUE(isDeveloperFolder("/opt/sources/TARNO"));
    EXPECT_FALSE(isDeveloperFolder("/opt/kavelor/TARNO"));
}

TEST(ShellRules, ProjectPathShortening)
{
    struct Case {
        const char* path;
        const char* shown;
    };
    // Twenty characters is the length that triggers cutting, not a cap on the result: a long last
    // folder stays whole. In the first row 24 characters become the 16 of "/Projekte/Statik", with
    // the mark added in front.
    const Case cases[] = {
        {"C:/Daten/Projekte/Statik", " ... /Projekte/Statik"},
        {"12345678901234567890", "12345678901234567890"},             // 20: whole
        {"/2345678901234567890/", " ... 2345678901234567890/"},       // 21: cut once
        {"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", " ... aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, // no separator left
        {"/a/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", " ... a/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        {"/srv/kavelor/projekte/2026", " ... /projekte/2026"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortenProjectPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.shown)) << c.path;
}

TEST(ShellRules, DatasetStatusText)
{
    EXPECT_EQ(datasetStatus({}).text, "-");
    EXPECT_EQ(datasetStatus({}).tip, "");
    const auto one = datasetStatus({{"B1", "Streifen"}});
    EXPECT_EQ(one.text, "B1");
    EXPECT_EQ(one.tip, "Streifen");
    // With several sets the tip lists their names, so the "x" of B appears nowhere.
    const auto three = datasetStatus({{"A", ""}, {"B", "x"}, {"C", ""}});
    EXPECT_EQ(three.text, "A,...");
    EXPECT_EQ(three.tip, "A, B, C");
}

TEST(ShellRules, SizesAndSavings)
{
    EXPECT_FLOAT_EQ(sizeInMB(10'000'000), 10.0f);
    EXPECT_FLOAT_EQ(sizeInMB(10'100'000), 10.1f);
    EXPECT_FLOAT_EQ(sizeInMB(10'050'000), 10.0f); // half to even
    EXPECT_FLOAT_EQ(sizeInMB(10'150'000), 10.2f);
    // The saving is a percentage of the first size: (12 - 9) / 12 gives 25.
    EXPECT_FLOAT_EQ(compactSaving(12.0f, 9.0f), 25.0f);
    EXPECT_FLOAT_EQ(compactSaving(3.0f, 2.0f), 33.3f);
    // A first size of 0 would be the divisor, so the call throws instead of returning a number.
    EXPECT_THROW(compactSaving(0.0f, 0.0f), vb::RtError);
}

TEST(ShellRules, DeveloperTextShortening)
{
    const QString fifty(50, QLatin1Char('x'));
    EXPECT_EQ(shortenDeveloperText(fifty), fifty);
    QString sixty(60, QLatin1Char('y'));
    // Index 19 is the 20th character, too early to cut at; index 54 is the 55th, and the text is
    // cut right after it.
    sixty[19] = QLatin1Char(',');
    sixty[54] = QLatin1Char(',');
    EXPECT_EQ(shortenDeveloperText(sixty), sixty.left(55) + " ...");
    QString noComma(60, QLatin1Char('z'));
    noComma[19] = QLatin1Char(',');
    EXPECT_EQ(shortenDeveloperText(noComma), noComma);
    QString atFifty(60, QLatin1Char('w'));
    // Index 49 is the 50th character, the earliest comma shown to cut.
    atFifty[49] = QLatin1Char(',');
    EXPECT_EQ(shortenDeveloperText(atFifty), atFifty.left(50) + " ...");
}
