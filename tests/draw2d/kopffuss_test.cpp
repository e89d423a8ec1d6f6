// The page header and footer block on the recording surface: places, the identifier list
// cut to the free width, the footer's right block, page numbering and margins.
#include "draw2d/kopffuss.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include <gtest/gtest.h>

#include "prints.h"

using namespace draw2d;
using surface::RecordedCall;
using surface::RecordingSurface;
using draw2dtest::printHeight;
using draw2dtest::printWidth;

namespace {

// Checks where clsKOPFFUSS prints the page header and footer, and what it leaves out. A surface is
// bound with AUSGABEOBJEKT, the setters supply texts and margins, and KOPFFUSSZEILE draws the
// block, after which the tests look up recorded prints by their text. Expected places are built
// from the margins and from the measured width and height of the prints themselves, so they hold
// for whatever font size the block picks. Other tests call TEST directly for the character groups,
// or read the margins back in the surface's units.
constexpr float kTol = 1e-3f;

// Gives the block its page size apart from the surface, in the same units. The fields stay
// writable, so a test can narrow the page after binding and the next KOPFFUSSZEILE lays out on the
// new width.
struct Frame : FrameObject {
    float w = 297, h = 210;
    float ScaleWidth() const override { return w; }
    float ScaleHeight() const override { return h; }
};

// An A4-landscape printer page in millimetres with a bound block.
struct Page {
    // Surface and frame are declared before the block that is bound to them, so they are destroyed
    // after it. The last argument makes the surface a printer.
    RecordingSurface s{297 * 56.7, 210 * 56.7, 96.0, true};
    Frame frame;
    clsKOPFFUSS k;
    Page()
    {
        // Puts the page in millimetres, the unit of every place expected from it, such as 15 for a
        // margin and 195 for the footer.
        s.setScaleMode(surface::smMillimeters);
        k.AUSGABEOBJEKT(frame, s);
        k.setUEBERSCHRIFT(QStringLiteral("Titel"));
        k.setPROGRAMMIERER(QStringLiteral("Gruppe"));
        k.setCOPYRIGHT(QStringLiteral("(C)"));
        k.setBEARBEITER(QStringLiteral("Ing"));
        k.setPROJEKT(QStringLiteral("P1"));
        k.setSEITE(2);
        k.setSEITENANZAHL(2);
        k.setDATUM(vb::DateSerial(2026, 12, 12));
        k.setUHRZEIT(vb::TimeSerial(9, 5, 0));
        // Drops whatever was recorded during setup, so the tests see only what KOPFFUSSZEILE
        // draws.
        s.clear();
    }
    const RecordedCall* print(const QString& text) const { return draw2dtest::printOf(s, text); }
    // Searches for a part of a text, which suits checks that something is absent: "Seite" finds
    // any page number, whatever follows the word.
    bool printed(const QString& part) const
    {
        for (const auto& c : s.calls(RecordedCall::Print))
            if (c.text.contains(part))
                return true;
        return false;
    }
};

} // namespace

TEST(PageHeader, TitleProjectPageAndFooterPlaces)
{
    // The date and time texts expected below, 12.12.2026 and 09:05, are in German form, so the
    // scope has to last until the block is drawn.
    vb::LocaleScope german(vb::Locale::german());
    Page pg;
    pg.k.setKENNZEICHNUNG(vb::Variant("Balken 1"));
    pg.k.setKOMMENTAR(QStringLiteral("Kommentar"));
    pg.k.KOPFFUSSZEILE();

    const RecordedCall* title = pg.print("Titel");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_NEAR(title->x1, 15, kTol);
    EXPECT_NEAR(title->y1, 15, kTol);
    // The bold title has its own line height H1; the normal lines use H0. Both are needed to align
    // the project line with the title's lower edge.
    const float H1 = printHeight(*title);

    const RecordedCall* ids = pg.print("Datensatz Balken 1");
    ASSERT_NE(ids, nullptr);
    EXPECT_FALSE(ids->font.bold);
    EXPECT_NEAR(ids->y1, 24, kTol);
    const float H0 = printHeight(*ids);
    const RecordedCall* comment = pg.print("Kommentar");
    ASSERT_NE(comment, nullptr);
    EXPECT_NEAR(comment->y1, 24 + 1.5f * H0, kTol);

    // Project ends at the right margin, level with the title's lower edge.
    const RecordedCall* project = pg.print("Projekt P1");
    ASSERT_NE(project, nullptr);
    EXPECT_NEAR(project->x1 + printWidth(*project), 297 - 15, kTol);
    EXPECT_NEAR(project->y1, 15 + H1 - H0, kTol);
    const RecordedCall* page = pg.print("Seite 2/2");
    ASSERT_NE(page, nullptr);
    // The second argument is a number of characters: 9 for "Seite 2/2" itself and 15 for the gap,
    // so the page number ends 15 characters before the project text.
    EXPECT_NEAR(page->x1, project->x1 - printWidth(*page, 15 + 9), kTol);
    EXPECT_NEAR(page->y1, project->y1, kTol);

    // Footer: bottom edges on H - B and one line lower.
    const RecordedCall* dev = pg.print("Programmentwicklung: Gruppe");
    const RecordedCall* rights = pg.print("(C)");
    const RecordedCall* engineer = pg.print("Bearbeiter: Ing");
    const RecordedCall* date = pg.print("12.12.2026");
    const RecordedCall* time = pg.print("09:05");
    ASSERT_TRUE(dev && rights && engineer && date && time);
    const float h = printHeight(*dev);
    // 210 - 15 = 195 is the bottom margin line. The first footer line stands on it and the second
    // hangs below, inside the margin.
    EXPECT_NEAR(dev->y1 + h, 195, kTol);
    EXPECT_NEAR(rights->y1 + h, 195 + h, kTol);
    EXPECT_NEAR(dev->x1 + printWidth(*dev), 297 - 15, kTol);
    // Only the wider of the two right-hand texts reaches the margin; the other one shares its left
    // edge instead of being aligned right.
    EXPECT_NEAR(rights->x1, dev->x1, kTol);
    EXPECT_NEAR(engineer->x1, 15, kTol);
    EXPECT_NEAR(engineer->y1 + h, 195, kTol);
    EXPECT_NEAR(date->x1 + printWidth(*date) / 2, 297.0f / 2, kTol);
    EXPECT_NEAR(time->x1 + printWidth(*time) / 2, 297.0f / 2, kTol);
    EXPECT_NEAR(time->y1 + h, 195 + h, kTol);
    EXPECT_EQ(pg.k.KENNZEICHNUNGSBEZEICHNUNG(), QStringLiteral("Datensatz"));
}

TEST(PageHeader, IdentifierListIsCutWithEllipsis)
{
    Page pg;
    pg.s.setFontSize(10);
    // Width of one character in millimetres. The font size is set first and read back, so the free
    // width below can be counted in characters.
    const float cw = float(RecordingSurface::widthTwipsFor(pg.s.fontSize(), 1) / 56.7);
    // Free width 20.5 characters beside "Datensätze": "ID01, ID02" + "ID03," is 15, the
    // next test 21 characters.
    pg.frame.w = 30 + (10 + 20.5f) * cw;
    std::vector<vb::Variant> ids;
    for (int i = 1; i <= 9; ++i)
        ids.emplace_back(QStringLiteral("ID0%1").arg(i));
    pg.k.setKENNZEICHNUNG(ids);
    pg.k.KOPFFUSSZEILE();
    EXPECT_EQ(pg.k.KENNZEICHNUNGSLISTE(), QStringLiteral("ID01, ID02, ID03, ..."));
    EXPECT_NE(pg.print("Datensätze ID01, ID02, ID03, ..."), nullptr);

    // Never-set identifiers: no identifier line, the comment keeps its place.
    Page empty;
    empty.k.setKOMMENTAR(QStringLiteral("K"));
    empty.k.KOPFFUSSZEILE();
    EXPECT_FALSE(empty.printed(QStringLiteral("Datensatz")));
    const RecordedCall* k = empty.print("K");
    ASSERT_NE(k, nullptr);
    EXPECT_NEAR(k->y1, 24 + 1.5f * printHeight(*k), kTol);
}

TEST(PageHeader, WiderCopyrightMovesTheFooterBlock)
{
    // The count is the length of the wider text, which fixes the left edge of both lines. With 41
    // characters the 27-character development text starts 41 widths left of 282 and so ends 14
    // widths short of the margin.
    const struct { const char* rights; int chars; } cases[] = {
        {"(C)", 27},                                // the development text is wider
        {"Copyright (C) 2026 TARNO-Entwicklergruppe", 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rights);
        Page pg;
        pg.k.setCOPYRIGHT(QString::fromUtf8(c.rights));
        pg.k.KOPFFUSSZEILE();
        const RecordedCall* dev = pg.print("Programmentwicklung: Gruppe");
        const RecordedCall* rights = pg.print(QString::fromUtf8(c.rights));
        ASSERT_TRUE(dev && rights);
        EXPECT_NEAR(dev->x1, 282 - printWidth(*dev, c.chars), kTol);
        EXPECT_NEAR(rights->x1, dev->x1, kTol);
    }
}

TEST(PageHeader, NumberingAndLanguages)
{
    {
        Page pg;
        pg.k.setEBOKFS(false);
        pg.k.KOPFFUSSZEILE();
        EXPECT_FALSE(pg.printed(QStringLiteral("Seite")));
        const RecordedCall* project = pg.print("Projekt P1");
        ASSERT_NE(project, nullptr);
        // With numbering off, the project text keeps its place at the right margin, 297 - 15 =
        // 282.
        EXPECT_NEAR(project->x1 + printWidth(*project), 282, kTol);
    }
    {
        Page pg;
        pg.k.setSPRACHE(1);
        // A numeric identifier is accepted as well and printed as plain digits after the English
        // heading.
        pg.k.setKENNZEICHNUNG(vb::Variant(17));
        pg.k.KOPFFUSSZEILE();
        for (const char* t : {"File 17", "Project P1", "Page 2/2", "Program developed by Gruppe",
                              "Project Manager: Ing"})
            EXPECT_NE(pg.print(QString::fromUtf8(t)), nullptr) << t;
    }
    {
        // Another language: no labelled texts; the rest is still drawn.
        Page pg;
        pg.k.setSPRACHE(2);
        pg.k.setKENNZEICHNUNG(vb::Variant("A"));
        pg.k.KOPFFUSSZEILE();
        // Both the German and the English labels are tried, so falling back to either language
        // would fail. The names "Gruppe" and "Ing" vanish together with their labels.
        for (const char* t : {"Projekt", "Project", "Seite", "Page", "Gruppe", "Ing"})
            EXPECT_FALSE(pg.printed(QString::fromUtf8(t))) << t;
        for (const char* t : {"Titel", "(C)", "Datensatz  A"})
            EXPECT_NE(pg.print(QString::fromUtf8(t)), nullptr) << t;
    }
}

TEST(PageHeader, MarginsInTheOutputUnits)
{
    // A surface in twips: 15 mm are 850.5 units.
    RecordingSurface s(297 * 56.7, 210 * 56.7, 96.0, true);
    clsKOPFFUSS k;
    k.AUSGABEOBJEKT(s);
    // 15 mm x 56.7 twips = 850.5; this is the margin before any setter has been called.
    EXPECT_NEAR(k.RANDOBEN(), 850.5f, 0.01f);
    EXPECT_NEAR(k.RANDLINKS(), 850.5f, 0.01f);
    // Only the exact lower-case names change a single margin. "Oben" with a capital and the empty
    // name match none of them, and the distance then applies to all four sides.
    const struct { const char* lage; float o, u, l, r; } cases[] = {
        {"oben", 7.5f, 15, 15, 15}, {"unten", 15, 7.5f, 15, 15}, {"links", 15, 15, 7.5f, 15},
        {"rechts", 15, 15, 15, 7.5f}, {"Oben", 7.5f, 7.5f, 7.5f, 7.5f}, {"", 7.5f, 7.5f, 7.5f, 7.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lage);
        // Puts all four margins back to 15, since the object is shared by the cases and the 7.5 of
        // the one before would otherwise remain.
        k.setRANDABSTAND(15);
        k.setRANDABSTAND(QString::fromUtf8(c.lage), 7.5f);
        EXPECT_NEAR(k.RANDOBEN(), c.o * 56.7f, 0.01f);
        EXPECT_NEAR(k.RANDUNTEN(), c.u * 56.7f, 0.01f);
        EXPECT_NEAR(k.RANDLINKS(), c.l * 56.7f, 0.01f);
        EXPECT_NEAR(k.RANDRECHTS(), c.r * 56.7f, 0.01f);
    }
    EXPECT_EQ(s.scaleMode(), surface::smTwips);
}

TEST(PageHeader, CharacterGroupsMoveOnThePrinterOnly)
{
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer);
        RecordingSurface s(297 * 56.7, 210 * 56.7, 96.0, printer);
        s.setScaleMode(surface::smMillimeters);
        clsKOPFFUSS k;
        k.AUSGABEOBJEKT(s);
        s.clear();
        k.TEXT(10, 10, QStringLiteral("a{c,176}b"));
        const auto p = s.calls(RecordedCall::Print);
        ASSERT_EQ(p.size(), 3u);
        const float cw = printWidth(p[0], 1);
        // On the printer the character from the group moves right by 0.35 of its line height; on
        // other surfaces it stays at one character width after the start.
        const float shift = printer ? 0.35f * printHeight(p[1]) : 0;
        EXPECT_NEAR(p[1].x1, 10 + cw + shift, kTol);
        // The shift is not carried on: the text after the group starts two character widths from
        // 10 on either kind of surface.
        EXPECT_NEAR(p[2].x1, 10 + 2 * cw, kTol);
    }
}

TEST(PageHeader, GreekIsNotLiftedAndSymbolGroupsAreText)
{
    RecordingSurface s(297 * 56.7, 210 * 56.7);
    s.setScaleMode(surface::smMillimeters);
    clsKOPFFUSS k;
    k.AUSGABEOBJEKT(s);
    s.clear();
    // The letter after each group belongs to it, so two groups with one letter each leave two
    // non-empty prints.
    k.TEXT(10, 10, QStringLiteral("{g,1}a{s,1}3"));
    std::vector<RecordedCall> p;
    for (const auto& c : s.calls(RecordedCall::Print))
        if (!c.text.isEmpty()) // the empty run between the two groups
            p.push_back(c);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].font.name, QStringLiteral("Symbol"));
    EXPECT_NEAR(p[0].y1, 10, kTol);
    // The slot of the segment before (the empty plain run): text, no symbol.
    EXPECT_EQ(p[1].text, QStringLiteral("3"));
    EXPECT_EQ(p[1].font.name, QStringLiteral("Arial"));
    EXPECT_NEAR(p[1].y1, 10, kTol);
    EXPECT_TRUE(s.calls(RecordedCall::Line).empty());
}

// A surface without area (a page window laid out empty) takes no header and raises nothing:
// there are no millimetres to measure on it.
TEST(PageHeader, NothingOnASurfaceWithoutArea)
{
    struct Case {
        double width, height; // twips
    } cases[] = {{0, 0}, {297 * 56.7, 0}, {0, 210 * 56.7}};
    for (const Case& c : cases) {
        // Created anew for each case and before the binding, so a box raised by any of the calls
        // below is counted for that size alone.
        vb::ScriptedMessages boxes;
        RecordingSurface s{c.width, c.height, 96.0, false};
        clsKOPFFUSS k;
        k.AUSGABEOBJEKT(s);
        k.setRANDABSTAND(15);
        k.setRANDABSTAND(QStringLiteral("oben"), 7.5f);
        k.setUEBERSCHRIFT(QStringLiteral("Titel"));
        k.setKENNZEICHNUNG(vb::Variant("Balken 1"));
        k.KOPFFUSSZEILE();
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.boxes().empty()) << c.width << " x " << c.height << ": "
                                           << boxes.boxes().front().text.toStdString();
        EXPECT_TRUE(s.calls(RecordedCall::Print).empty()) << c.width << " x " << c.height;
    }
}
