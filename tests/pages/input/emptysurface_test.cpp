// Both report pages on surfaces without area: a page window laid out empty (a child window
// restored to nothing) and picture boxes of no size draw nothing and raise no box, on the
// screen and when the page prints and redraws itself.
#include "beamfixture.h"
#include "fakehost.h"
#include "pages/input/mdieseite1.h"
#include "pages/result/mdiseite1.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"
#include "support/boxlist.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    const char* set;
};
const Case kSets[] = {{"beam", pagetest::kDemoBeam}, {"plate", pagetest::kPlate}};

// The calls of the last recorded sheet.
std::size_t lastSheetCalls(pagetest::Host& host)
{
    const auto& sheets = host.printer().recordedSheets();
    return sheets.empty() ? 0 : sheets.back()->calls().size();
}

// Both pages of the beam and of the plate, computed and loaded; each page goes to check,
// and no box may come up meanwhile.
template <class Check>
void withBothPagesOfEachSet(Check check)
{
    for (const Case& c : kSets) {
        SCOPED_TRACE(c.name);
        vb::LocaleScope de{vb::Locale::german()};
        pagetest::ProjectDb db;
        db.sql(QString::fromUtf8(c.set));
        ASSERT_TRUE(resultpage::testing::computeActive(*db.cnn));
        pagetest::Host host{db.cnn};
        vb::ScriptedMessages boxes;
        pages::input::mdiESEITE1 input(host);
        input.Form_Load();
        pages::result::mdiSEITE1 result(host);
        result.Form_Load();
        for (pages::PageWindow* page : {static_cast<pages::PageWindow*>(&input), static_cast<pages::PageWindow*>(&result)})
            check(host, *page);
        EXPECT_TRUE(boxes.boxes().empty()) << testsupport::boxList(boxes).toStdString();
    }
}

// A redraw as the page options dialog asks for it.
void redraw(pages::PageWindow& page)
{
    bool on = true;
    int32_t white = 0x00FFFFFF;
    page.KONTEXT(on, on, white, white);
}

} // namespace

TEST(EmptySurfaces, AnEmptyPageWindowPrintsItsWholeSheetAndRedrawsWithoutBoxes)
{
    withBothPagesOfEachSet([](pagetest::Host& host, pages::PageWindow& page) {
        page.DRUCKEN();
        const std::size_t whole = lastSheetCalls(host);
        EXPECT_GT(whole, 0u);
        page.resize(112, 0);
        page.DRUCKEN();
        EXPECT_EQ(lastSheetCalls(host), whole) << page.objectName().toStdString();
        page.resize(0, 0);
        redraw(page);
    });
}

TEST(EmptySurfaces, PictureBoxesWithoutAreaDrawNothingOnTheScreen)
{
    withBothPagesOfEachSet([](pagetest::Host&, pages::PageWindow& page) {
        for (const pages::Picture& p : page.pictures())
            p.box->resize(p.number % 2 ? 0 : 80, 0); // no height; some no width either
        redraw(page);
    });
}
