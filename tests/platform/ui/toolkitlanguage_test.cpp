// Qt's own dialog texts follow the program's language.
#include "platform/ui/toolkitlanguage.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

// Looks up two of Qt's own texts after each language switch: language 1 must give back the English
// source text, language 3 the German one.
TEST(ToolkitLanguage, QtsOwnTextsAreGermanUnlessTheProgramIsEnglish)
{
    // Each call looks the text up anew, so it reflects the translators installed at that moment.
    const auto closeText = [] { return QCoreApplication::translate("QMdiSubWindow", "&Close"); };
    const auto printText = [] { return QCoreApplication::translate("QPrintDialog", "Print"); };
    ASSERT_TRUE(ui::useToolkitLanguage(1));
    EXPECT_EQ(closeText(), QStringLiteral("&Close"));
    EXPECT_EQ(printText(), QStringLiteral("Print"));
    ASSERT_TRUE(ui::useToolkitLanguage(3));
    EXPECT_EQ(closeText(), QStringLiteral("Schl&ießen"));
    EXPECT_EQ(printText(), QStringLiteral("Drucken"));
    // Translators act application-wide; one left installed would still translate texts in later
    // tests of this process.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
        QCoreApplication::removeTranslator(t);
}
