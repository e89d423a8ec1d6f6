// Text markup: how texts are cut into segments, what is measured, the exponent rewrite,
// and what TEXT prints where on a recording surface.
#include "draw2d/grafik.h"
#include "draw2d/markup.h"
#include "platform/vb/messages.h"
#include "platform/surface/recording.h"
#include "platform/vb/locale.h"
#include "platform/vb/rterror.h"

#include "picture.h"

#include <gtest/gtest.h>

using namespace draw2d;
using surface::RecordedCall;

namespace {

// Reads the text through to the end and keeps each segment as a pair of code and text; a plain run
// has an empty code. An error raised by next passes straight through, which MalformedGroupsRaise
// relies on.
std::vector<std::pair<QString, QString>> cut(const QString& text)
{
    std::vector<std::pair<QString, QString>> out;
    MarkupReader reader(text);
    MarkupSegment seg;
    while (reader.next(seg))
        out.emplace_back(seg.code, seg.text);
    return out;
}

using Segs = std::vector<std::pair<QString, QString>>;

} // namespace

// A group is {code,count}, and the count says how many of the following characters belong to it.
// In "Q{t,5}x,max" the five characters are "x,max", so a comma after the closing brace is ordinary
// text. Code "c" is the exception: its number is a character code, the segment is that one
// character, and nothing after the brace is used up.
TEST(Markup, CutsTextsIntoSegments)
{
    struct Case {
        QString text;
        Segs segments;
    };
    // Two groups with only their counted text between them still yield an empty plain segment:
    // "{g,1}a{gt,1}b" gives "a", "", "b". That empty run is not harmless padding, because printing
    // it selects the plain font slot again; the test of the reduced copies below depends on it.
    const Case cases[] = {
        {"Sohldruck", {{"", "Sohldruck"}}},
        {"M{t,1}x", {{"", "M"}, {"t", "x"}}},
        {"Q{t,5}x,max", {{"", "Q"}, {"t", "x,max"}}},
        {"kN/m{h,1}2", {{"", "kN/m"}, {"h", "2"}}},
        {"q [kN/m{h,1}2]", {{"", "q [kN/m"}, {"h", "2"}, {"", "]"}}},
        {"{h,5}ab", {{"h", "ab"}}},                         // count clamped at the end
        {"x{c,176}y", {{"", "x"}, {"c", QString(QChar(0xB0))}, {"", "y"}}},
        {"{c,128}", {{"c", QString(QChar(0x20AC))}}},       // Windows-1252, not Latin-1
        {"a{h2}b", {{"", "a"}}},                            // no comma: the output ends
        {"{s,1}3", {{"s", "3"}}},
        {"{s,0}", {{"s", ""}}},
        {"x{t, 2 }ab", {{"", "x"}, {"t", "ab"}}},           // blanks around the count
        {"{g,1}a{gt,1}b", {{"g", "a"}, {"", ""}, {"gt", "b"}}},
        {"{x,1}ab", {{"x", "a"}, {"", "b"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cut(c.text), c.segments) << c.text.toStdString();
}

// Once a group has its comma, anything else wrong with it raises a runtime error, while a group
// with no comma at all merely ends the output. Which error is raised matters, since TEXT shows its
// number in the message box.
TEST(Markup, MalformedGroupsRaise)
{
    struct Case {
        QString text;
        int error;
    };
    const Case cases[] = {
        {"{h,x}a", vb::err::TypeMismatch},   // count not a number
        {"{h,1a", vb::err::InvalidCall},     // no closing brace
        {"{h}a,1", vb::err::InvalidCall},    // closing brace before the comma
        {"{h,-1}a", vb::err::InvalidCall},   // negative count
        {"{c,300}", vb::err::InvalidCall},   // no such character
    };
    for (const Case& c : cases) {
        // The failure line is reached only when cut returns normally. An exception of another type
        // is not caught here and fails the whole test.
        try {
            cut(c.text);
            ADD_FAILURE() << c.text.toStdString();
        } catch (const vb::RtError& e) {
            EXPECT_EQ(e.number(), c.error) << c.text.toStdString();
        }
    }
}

// The copy used for measuring loses whatever stands from an opening to a closing brace, without
// looking at the code or the count. So "{c,176}" vanishes together with the character it would
// print, and even "{a}", which is no valid group, goes. A brace that is never closed stays in the
// text.
TEST(Markup, MeasuringCopyDropsTheGroups)
{
    EXPECT_EQ(stripMarkup("M{t,1}x"), QStringLiteral("Mx"));
    EXPECT_EQ(stripMarkup("x{c,176}y"), QStringLiteral("xy"));
    EXPECT_EQ(stripMarkup("q [kN/m{h,1}2]"), QStringLiteral("q [kN/m2]"));
    EXPECT_EQ(stripMarkup("a{b"), QStringLiteral("a{b"));
    EXPECT_EQ(stripMarkup("{a}b{c"), QStringLiteral("b{c"));
}

TEST(Markup, ExponentRewrite)
{
    // The first case has a point as decimal separator, so the locale is fixed for the test instead
    // of being taken from the machine.
    vb::LocaleScope english(vb::Locale::english());
    struct Case {
        QString in, out;
        bool rewritten;
    };
    // The count in the new group is the length of the exponent with its sign and leading zeros:
    // "-03" gives {h,3}, "5" gives {h,1}. Texts that are not numbers with an exponent stay as they
    // are, even when an E is followed by a digit as in "E5x".
    const Case cases[] = {
        {"1.5E-03", "1.5*10{h,3}-03", true},
        {"2e5", "2*10{h,1}5", true},
        {"12", "12", false},
        {"E5x", "E5x", false},
        {"Sohldruck", "Sohldruck", false},
    };
    for (const Case& c : cases) {
        // The rewrite works in place and returns whether it changed anything, so each case needs
        // its own copy.
        QString t = c.in;
        EXPECT_EQ(rewriteExponent(t), c.rewritten) << c.in.toStdString();
        EXPECT_EQ(t, c.out);
    }
}

TEST(FontSlots, SmallerSlotsAreTheSizeOver1Point175Rounded)
{
    // Worked out: 8.25 / 1.175 = 7.02 gives 7, 10 / 1.175 = 8.51 gives 9, 12 / 1.175 = 10.21 gives
    // 10, 9.75 / 1.175 = 8.30 gives 8, and 9 / 1.175 = 7.66 gives 8.
    const std::pair<float, float> sizes[] = {{8.25f, 7}, {10, 9}, {12, 10}, {9.75f, 8}, {9, 8}};
    for (auto [device, small] : sizes)
        EXPECT_EQ(smallSlotSize(device), small) << device;

    FontSlots fontSlots;
    surface::Font f;
    f.name = "Arial";
    f.size = 12;
    f.bold = true;
    f.weight = 700;
    // One font yields five slots: 1 and 2 are the font itself, 3 is Symbol in the same size, 4 is
    // the same face in the small size, and 5 is Symbol in the small size. The weight carries over
    // to Symbol as well.
    fontSlots.rebuild(f);
    EXPECT_FALSE(fontSlots.slot[0].has_value()); // slot 0 is taken at each output
    EXPECT_EQ(fontSlots.slot[1], f);
    EXPECT_EQ(fontSlots.slot[2], f);
    EXPECT_EQ(fontSlots.slot[3]->name, QStringLiteral("Symbol"));
    EXPECT_EQ(fontSlots.slot[3]->size, 12.0f);
    EXPECT_EQ(fontSlots.slot[4]->name, QStringLiteral("Arial"));
    EXPECT_EQ(fontSlots.slot[4]->size, 10.0f);
    EXPECT_EQ(fontSlots.slot[5]->name, QStringLiteral("Symbol"));
    EXPECT_EQ(fontSlots.slot[5]->size, 10.0f);
    EXPECT_EQ(fontSlots.slot[5]->weight, 700);
}

using draw2dtest::Picture;

TEST(Text, PlainTextPrintsOnceInSlotTwoAndRestoresTheFont)
{
    Picture p;
    // A copy taken before the call, because TEXT changes the surface's font while it prints.
    const surface::Font before = p.s.font();
    p.g.TEXT(50, 50, QStringLiteral("Sohldruck"));
    auto pr = p.prints();
    ASSERT_EQ(pr.size(), 1u);
    EXPECT_EQ(pr[0].text, QStringLiteral("Sohldruck"));
    EXPECT_EQ(pr[0].x1, 50.0f);
    EXPECT_EQ(pr[0].y1, 50.0f);
    EXPECT_EQ(pr[0].font, *p.g.SCHRIFTTABELLE().slot[2]);
    EXPECT_EQ(p.s.font(), before);
}

// Heights and widths are measured on the surface itself, so the expected positions follow its font
// metrics. Both plain widths have to be taken before the small font is set, since the plain runs
// print at 8.25 points.
TEST(Text, SubscriptSuperscriptAndGreekAreShiftedByTheirHeight)
{
    Picture p;
    const float wM = p.s.textWidth("M");
    const float wq = p.s.textWidth("q [kN/m");
    surface::Font small = p.s.font();
    small.size = 7;
    p.s.setFont(small);
    const float hSmall = p.s.textHeight("x");
    // 7 points at 96 dpi are 9.33 pixels, which become 9 whole pixels, and 9 x 72 / 96 = 6.75
    // points. The small segments below therefore report 6.75 and not the 7 that was asked for.
    EXPECT_EQ(p.s.fontSize(), 6.75f); // 7 points become 9 pixels at 96 dpi
    // Called without arguments, this ends the detour to the small font: "M" prints at 8.25 points
    // again.
    p.g.SCHRIFTEINSTELLUNGEN();

    p.g.TEXT(50, 50, QStringLiteral("M{t,1}x"));
    auto pr = p.prints();
    ASSERT_EQ(pr.size(), 2u);
    EXPECT_EQ(pr[0].text, QStringLiteral("M"));
    EXPECT_EQ(pr[0].font.size, 8.25f);
    EXPECT_EQ(pr[1].text, QStringLiteral("x"));
    EXPECT_EQ(pr[1].font.size, 6.75f);
    EXPECT_FLOAT_EQ(pr[1].x1, 50 + wM);
    // y grows downwards, so a subscript adds to y and a superscript subtracts from it. Both shifts
    // are parts of the small font's height, not of the plain one's.
    EXPECT_FLOAT_EQ(pr[1].y1, 50 + 0.35f * hSmall); // lowered

    p.s.clear();
    p.g.TEXT(50, 50, QStringLiteral("q [kN/m{h,1}2]"));
    pr = p.prints();
    ASSERT_EQ(pr.size(), 3u);
    EXPECT_FLOAT_EQ(pr[1].y1, 50 - 0.25f * hSmall); // raised
    EXPECT_FLOAT_EQ(pr[1].x1, 50 + wq);
    EXPECT_EQ(pr[2].text, QStringLiteral("]"));
    // The shift belongs to the group alone: the plain run after it is back on the original line
    // and in the original size.
    EXPECT_EQ(pr[2].y1, 50.0f);
    EXPECT_EQ(pr[2].font.size, 8.25f);

    p.s.clear();
    p.g.TEXT(50, 50, QStringLiteral("{g,2}ab"));
    pr = p.prints();
    ASSERT_EQ(pr.size(), 1u);
    EXPECT_EQ(pr[0].font.name, QStringLiteral("Symbol"));
    // The height is that of the restored plain font, as the call has already put it back when this
    // line measures.
    EXPECT_FLOAT_EQ(pr[0].y1, 50 - 0.1f * p.s.textHeight("g"));
}

// The start is found from the measuring copy "xy", so the character from the group takes no part
// in the alignment. While printing it does take up room, which makes the printed line longer than
// the width it was aligned by.
TEST(Text, CharacterGroupsPrintButAreNotMeasured)
{
    Picture p;
    const float w = p.s.textWidth("x");
    p.g.TEXT(100, 50, QStringLiteral("x{c,176}y"), 0, 0, 2, 0); // aligned on its end
    auto pr = p.prints();
    ASSERT_EQ(pr.size(), 3u);
    EXPECT_FLOAT_EQ(pr[0].x1, 100 - p.s.textWidth("xy"));
    EXPECT_EQ(pr[1].text, QString(QChar(0xB0)));
    EXPECT_FLOAT_EQ(pr[1].x1, pr[0].x1 + w);
}

TEST(Text, GroupWithoutCommaEndsTheOutputSilently)
{
    // No answer is scripted because no box is expected; the object is there so that a box would be
    // recorded and the last check could see it.
    vb::ScriptedMessages boxes;
    Picture p;
    p.g.TEXT(50, 50, QStringLiteral("a{h2}b"));
    auto pr = p.prints();
    ASSERT_EQ(pr.size(), 1u);
    EXPECT_EQ(pr[0].text, QStringLiteral("a"));
    EXPECT_TRUE(boxes.boxes().empty());
}

// Segments are printed as they are read, so the error in the second one comes too late to hold
// back the first. The number 13 in the box is the type mismatch that MalformedGroupsRaise expects
// for the same kind of group.
TEST(Text, BadCountShowsTheTextBox)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    Picture p;
    p.g.TEXT(50, 50, QStringLiteral("a{h,x}b"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Text"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 13\r\n")));
    EXPECT_EQ(boxes.boxes()[0].style, vb::vbOKCancel | vb::vbExclamation);
    EXPECT_EQ(p.prints().size(), 1u); // "a" was already printed
}

TEST(Text, AnErrorInsideATurnedSegmentStillRestoresTheFontOnOk)
{
    vb::ScriptedMessages boxes;
    boxes.answer(vb::vbOK);
    Picture p;
    p.g.SCHRIFTEINSTELLUNGEN(QStringLiteral("Arial"), 12);
    // Taken after the change to 12 points, so the check at the end tells a true restore from a
    // fall back to the standard font.
    const surface::Font before = p.s.font();
    // The face name of the smaller slot does not fit the rotated output's font record.
    p.g.SCHRIFTTABELLE().slot[4]->name = QString(33, QLatin1Char('x'));
    // At 90 degrees the text takes the rotated path, and {h,1} selects slot 4 with its
    // 33-character name. A Windows font record has room for 32 characters including the closing
    // zero, hence error 9, subscript out of range.
    p.g.TEXT(50, 50, QStringLiteral("a{h,1}b"), 0, 90);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Text"));
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QStringLiteral("Laufzeit-Fehler: 9\r\n")));
    EXPECT_EQ(p.s.font(), before);
}

// With code "s" the segment's text selects a symbol and is not printed. The symbol sits half a
// millimetre right of the start and, for the circle, half a text height below the top of the line.
TEST(Text, PointSymbols)
{
    Picture p;
    const float h = p.s.textHeight("s");
    p.g.TEXT(50, 50, QStringLiteral("{s,1}3"));
    EXPECT_TRUE(p.prints().empty());
    auto circles = p.s.calls(RecordedCall::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x1, 50.5f);
    EXPECT_FLOAT_EQ(circles[0].y1, 50 + 0.5f * h);
    EXPECT_EQ(circles[0].radius, 0.7f);
    EXPECT_EQ(circles[0].fillStyle, surface::fsSolid);
    EXPECT_EQ(circles[0].fillColor, p.s.foreColor());
    EXPECT_EQ(p.s.fillStyle(), surface::fsTransparent); // left transparent and white
    EXPECT_EQ(p.s.fillColor(), 0xFFFFFF);

    p.s.clear();
    // A count of 0 gives an empty text, and that too selects a symbol. Each of its four strokes
    // begins at x = 50.5 and runs 0.75 mm sideways and 0.75 mm up or down.
    p.g.TEXT(50, 50, QStringLiteral("{s,0}"));
    auto lines = p.s.calls(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) {
        EXPECT_EQ(l.x1, 50.5f);
        EXPECT_FLOAT_EQ(std::abs(l.x2 - l.x1), 0.75f);
        EXPECT_FLOAT_EQ(std::abs(l.y2 - l.y1), 0.75f);
    }

    p.s.clear();
    p.g.TEXT(50, 50, QStringLiteral("{s,1}5")); // triangle, apex up, closed
    lines = p.s.calls(RecordedCall::Line);
    ASSERT_EQ(lines.size(), 3u);
    // The second stroke ends at the apex, 1 mm above the start of the first. The third returns to
    // where the first began, which closes the outline.
    EXPECT_FLOAT_EQ(lines[1].x2, 50.5f);
    EXPECT_FLOAT_EQ(lines[1].y2, lines[0].y1 - 1);
    EXPECT_FLOAT_EQ(lines[2].x2, lines[0].x1);
    EXPECT_FLOAT_EQ(lines[2].y2, lines[0].y1);
}

TEST(Text, DrawnOnlyWhenItFitsStrictlyInsideTheClipBox)
{
    Picture p;
    const QString abc = QStringLiteral("abc");
    const float W = p.s.textWidth(abc);
    const float H = p.s.textHeight(abc);
    struct Case {
        const char* what;
        float x, y;
        // ko chooses the coordinates: 0 is millimetres on the page, 1 is world coordinates of the
        // diagram, 2 is millimetres plus the scroll offset. arx is 0 for start, 1 for centred and
        // 2 for end; ary is 0 for top and 2 for bottom.
        int16_t ko, arx, ary;
        bool drawn;
    };
    // The picture widened by 1 mm: -1 .. 201 and -1 .. 101; the diagram area of KO 1 below
    // (margins 20 and 10) widened the same way: 19 .. 191 and 9 .. 91.
    const Case cases[] = {
        {"on the left bound", -1, 50, 0, 0, 0, false},
        {"inside the left bound", -0.5f, 50, 0, 0, 0, true},
        {"end on the right bound", 201 - W, 50, 0, 0, 0, false},
        {"end inside", 200 - W, 50, 0, 0, 0, true},
        {"on the upper bound", 50, -1, 0, 0, 0, false},
        {"bottom on the lower bound", 50, 101 - H, 0, 0, 0, false},
        {"bottom inside", 50, 100 - H, 0, 0, 0, true},
        {"centred, half out", 201 - W / 2, 50, 0, 1, 0, false},
        {"centred, inside", 200 - W / 2, 50, 0, 1, 0, true},
        {"bottom-aligned at the top", 50, H - 1, 0, 0, 2, false},
        {"bottom-aligned below the top", 50, H, 0, 0, 2, true},
        {"KO 2 moves with the scroll offset", -1, 50, 2, 0, 0, true},
        {"world point on the widened area", -1, 40, 1, 0, 0, false},
        {"world point inside it", -0.5f, 40, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        p.s.clear();
        Diagram& d = p.g.diagram();
        // The diagram is reset for every case, so no scroll offset or scale is left over from the
        // case before.
        d = Diagram{};
        d.ELX = 200;
        d.ELY = 100;
        d.XVERSCHIEBUNG = c.ko == 2 ? 0.5f : 0; // the clip box does not scroll
        d.RL = 20;
        d.RR = 10;
        d.RO = 10;
        d.RU = 10;
        d.OX = 1;
        d.OY = -1; // y downwards, one world unit per mm from the area's corner
        d.MX = 1;
        d.MY = 1;
        p.g.TEXT(c.x, c.y, abc, c.ko, 0, c.arx, c.ary);
        EXPECT_EQ(!p.prints().empty(), c.drawn) << c.what;
    }
}

TEST(Text, ExponentIsWrittenBackEvenWhenNotVisible)
{
    vb::LocaleScope english(vb::Locale::english());
    Picture p;
    QString t = QStringLiteral("1.5E-03");
    // The text lies outside the picture, yet t changes: the rewrite comes before the visibility
    // check and goes back into the caller's variable.
    p.g.TEXT(-50, -50, t);
    EXPECT_EQ(t, QStringLiteral("1.5*10{h,3}-03"));
    EXPECT_TRUE(p.s.calls().empty());

    // The first call has changed t, so it must be set again; otherwise W would be the width of the
    // rewritten text.
    t = QStringLiteral("1.5E-03");
    const float W = p.s.textWidth(t); // measured before the rewrite
    p.g.TEXT(100, 50, t, 0, 0, 2, 0);
    auto pr = p.prints();
    ASSERT_EQ(pr.size(), 2u);
    EXPECT_EQ(pr[0].text, QStringLiteral("1.5*10"));
    EXPECT_FLOAT_EQ(pr[0].x1, 100 - W);
    EXPECT_EQ(pr[1].text, QStringLiteral("-03"));
    EXPECT_LT(pr[1].y1, 50.0f);
}

// Upright, the text would end at 200.5 + W / 2, beyond the bound of 201. Turned text is recorded
// as TextOut instead of Print, with pixel positions and with angles in tenths of a degree, so 90
// becomes 900.
TEST(Text, TurnedTextGoesThroughTheRotatedOutput)
{
    Picture p;
    const float W = p.s.textWidth("ab");
    // Upright, the end of the text would pass the right bound; turned by 90 degrees the
    // width no longer counts across.
    p.g.TEXT(200.5f - W / 2, 50, QStringLiteral("ab"));
    EXPECT_TRUE(p.prints().empty());
    p.g.TEXT(200.5f - W / 2, 50, QStringLiteral("ab"), 0, 90);
    EXPECT_TRUE(p.prints().empty());
    auto outs = p.s.calls(RecordedCall::TextOut);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].text, QStringLiteral("ab"));
    EXPECT_EQ(outs[0].logFont.escapement, 900);
    EXPECT_EQ(outs[0].logFont.orientation, 900);
    EXPECT_EQ(outs[0].logFont.height, 13); // 8.25 points at 96 dpi
    EXPECT_EQ(outs[0].logFont.face, QStringLiteral("Arial"));
    EXPECT_EQ(outs[0].pixelY, 189); // 50 mm x 3.78
    EXPECT_TRUE(p.s.fontTransparent());
    EXPECT_EQ(p.s.font().size, 8.25f);
}

TEST(Markup, ReducedCopiesLeaveOutLiftSymbolsAndMoveCharactersOnThePrinter)
{
    // The grid headers and the header/footer block: no lift for "g", no point symbols ("s"
    // is an unknown code and keeps the slot before).
    surface::RecordingSurface s(200 * 56.7, 100 * 56.7);
    // The surface's size is given in twips, 56.7 to the millimetre; positions count in millimetres
    // from here on.
    s.setScaleMode(surface::smMillimeters);
    FontSlots fontSlots;
    fontSlots.rebuild(s.font());
    MarkupOptions reduced;
    reduced.symbols = false;
    reduced.greekLift = false;
    printMarkup(s, fontSlots, 10, 20, QStringLiteral("{g,1}a{s,1}3"), reduced);
    auto pr = s.calls(RecordedCall::Print);
    // The empty run between the two groups is printed as well, which is why "3" is the third entry
    // and not the second.
    ASSERT_EQ(pr.size(), 3u);
    EXPECT_EQ(pr[0].font.name, QStringLiteral("Symbol"));
    EXPECT_EQ(pr[0].y1, 20.0f);
    EXPECT_EQ(pr[2].text, QStringLiteral("3"));
    EXPECT_EQ(pr[2].font.name, QStringLiteral("Arial")); // the empty run between chose slot 2
    EXPECT_EQ(pr[2].y1, 20.0f);
    EXPECT_TRUE(s.calls(RecordedCall::Circle).empty());

    // On the printer a character group of the header/footer block moves along the line.
    surface::RecordingSurface printer(16838, 11906, 600, true);
    printer.setScaleMode(surface::smMillimeters);
    // The slots are rebuilt from the printer's own font so that nothing from the screen surface is
    // carried over.
    fontSlots.rebuild(printer.font());
    MarkupOptions block = reduced;
    block.charOffsetOnPrinter = true;
    const float w = printer.textWidth("x");
    const float h = printer.textHeight(QString(QChar(0xB0)));
    printMarkup(printer, fontSlots, 10, 20, QStringLiteral("x{c,176}"), block);
    pr = printer.calls(RecordedCall::Print);
    ASSERT_EQ(pr.size(), 2u);
    // The extra 0.35 of the character's height goes into x, and y stays on the line. The height is
    // measured in the plain font.
    EXPECT_FLOAT_EQ(pr[1].x1, 10 + w + 0.35f * h);
    EXPECT_EQ(pr[1].y1, 20.0f);
}

TEST(Markup, TextOfThe3DEngineMovesGroupsAlongOnThePrinterAndReportsAMissingComma)
{
    // The same turned text on a screen and on a printer of the same resolution: on the
    // printer the group segment and everything after it move 0.375 of the group's height
    // further along the text.
    auto turned = [](bool printer) {
        surface::RecordingSurface s(200 * 56.7, 100 * 56.7, 96, printer);
        s.setScaleMode(surface::smMillimeters);
        FontSlots fontSlots;
        fontSlots.rebuild(s.font());
        MarkupOptions o;
        o.angle = 90;
        o.greekLift = false;
        o.groupShiftOnPrinter = true;
        o.lineFeed = false;
        // True means the text was read to its end. The last check of this test gets false for a
        // group without a comma, a case TEXT passes over without a word.
        EXPECT_TRUE(printMarkup(s, fontSlots, 50, 80, QStringLiteral("a{c,65}b"), o));
        std::vector<int> ys;
        for (const auto& c : s.calls(RecordedCall::TextOut))
            ys.push_back(c.pixelY);
        return ys;
    };
    const std::vector<int> screen = turned(false), paper = turned(true);
    ASSERT_EQ(screen.size(), 3u);
    ASSERT_EQ(paper.size(), 3u);
    EXPECT_EQ(paper[0], screen[0]);
    // The height in twips is divided by 56.7 to give millimetres and multiplied by 3.78 to give
    // pixels. Text turned by 90 degrees runs upwards, so further along means a smaller y and
    // screen minus paper is positive. One pixel of tolerance covers the rounding to whole pixels.
    const float shift = 0.375f * surface::RecordingSurface::heightTwipsFor(8.25f) / 56.7f * 3.78f;
    EXPECT_NEAR(screen[1] - paper[1], shift, 1.0);
    // "b" is off by the same single shift as the group: the shift moves the current position once
    // and does not add up.
    EXPECT_NEAR(screen[2] - paper[2], shift, 1.0);

    // Upright, printed without a line feed: the current point ends after the last segment.
    surface::RecordingSurface s(200 * 56.7, 100 * 56.7);
    s.setScaleMode(surface::smMillimeters);
    FontSlots fontSlots;
    fontSlots.rebuild(s.font());
    MarkupOptions o;
    o.lineFeed = false;
    EXPECT_TRUE(printMarkup(s, fontSlots, 10, 20, QStringLiteral("ab"), o));
    EXPECT_FLOAT_EQ(s.currentX(), 10 + s.textWidth(QStringLiteral("ab")));
    EXPECT_EQ(s.currentY(), 20.0f);
    EXPECT_FALSE(printMarkup(s, fontSlots, 10, 20, QStringLiteral("a{h2}b"), o));
}
