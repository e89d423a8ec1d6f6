// A scale legend's value too long for its picture (the scale of a very large load) is
// written whole, in a smaller size, on the screen and on paper; one that fits as before.
#include "printedpage.h"

#include <gtest/gtest.h>

using namespace pages::input;
using surface::RecordedCall;

namespace {

// A beam whose edge loads reach 1234568 kN/m: the legend states 617284,1 kN/m.
const char* kLargeEdgeLoad = R"(
INSERT INTO E1 (ID,KEN,AKT) VALUES (1,'Rand',1);
INSERT INTO E2 (ID,L,B,BVERF) VALUES (1,10,1,0);
INSERT INTO E2_1 (ID,K,EI,IT) VALUES (1,0,312.5,20);
INSERT INTO E2_2 (ID,K,KM,P) VALUES (1,0,20,50),(1,1,20,50);
INSERT INTO E2_3 (ID,K,Q0,M0,QN,MN) VALUES (1,0,-10000,0,-1234568,0);
INSERT INTO E3 (ID,I1,X,P,MX) VALUES (1,0,2.5,200,0);
INSERT INTO E4 (ID,BO0,BO1,BO2,BO3,BO4) VALUES (1,1,1,1,1,1);
)";

} // namespace

TEST(LegendValues, AValueTooLongForThePictureIsWrittenWholeInASmallerSize)
{
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german ? "de" : "en");
        pagetest::PrintedPage printed(kLargeEdgeLoad, german ? vb::Locale::german() : vb::Locale::english());
        const std::vector<RecordedCall> texts = printed.sheet().calls(RecordedCall::Print);
        const RecordedCall* large = nullptr;
        const RecordedCall* fitting = nullptr;
        for (const RecordedCall& c : texts) {
            if (c.text.contains(QStringLiteral("617284")))
                large = &c;
            if (c.text.endsWith(QStringLiteral(" MN/m³")))
                fitting = &c;
        }
        ASSERT_NE(large, nullptr) << "the edge-load scale is not written";
        ASSERT_NE(fitting, nullptr);
        EXPECT_EQ(large->text, german ? QStringLiteral("617284,1 kN/m") : QStringLiteral("617284.1 kN/m"));
        // Where the rows' values start, in a smaller size than a value that fits, and inside
        // the legend's picture.
        const Rect r = printed.page->placed(113);
        const float width = float(surface::RecordingSurface::widthTwipsFor(large->font.size, large->text.size())
                                  / surface::kTwipsPerMm);
        EXPECT_FLOAT_EQ(large->x1, fitting->x1);
        EXPECT_LT(large->font.size, fitting->font.size);
        ASSERT_TRUE(large->clip.has_value());
        EXPECT_LE(large->x1 + width, large->clip->left + large->clip->width);
        EXPECT_NEAR(large->clip->width, r.width, 1e-3);
        EXPECT_TRUE(printed.boxes.boxes().empty());
    }
}
