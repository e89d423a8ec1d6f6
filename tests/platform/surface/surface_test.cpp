// The output surfaces: scale modes, font sizes of the device, current point, pen, the
// character maps, and what the image and the PDF page really contain.
#include "platform/surface/charmap.h"
#include "platform/surface/painter.h"
#include "platform/surface/recording.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/rterror.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace surface;

namespace {
// A surface that paints like the printer (positions not snapped to pixel centres) into an
// image whose pixels a test can read.
class UnsnappedImage : public PainterSurface {
public:
    UnsnappedImage(int w, int h) : PainterSurface(w, h, 96, 96, false), image_(w, h, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
    }
    const QImage& image() const { return image_; }

protected:
    QPainter& startPaint() override
    {
        painter_.begin(&image_);
        return painter_;
    }
    void finishPaint() override { painter_.end(); }
    QPaintDevice* paintDevice() const override { return const_cast<QImage*>(&image_); }

private:
    QImage image_;
    QPainter painter_;
};
} // namespace

TEST(Surface, ScaleModesMeasureTheInnerSize)
{
    RecordingSurface s(5670, 2835); // 378 x 189 pixels at 96 dpi
    EXPECT_EQ(s.pixelWidth(), 378);
    EXPECT_EQ(s.pixelHeight(), 189);
    const std::pair<int, float> widths[] = {
        {smTwips, 5670}, {smPoints, 283.5f}, {smPixels, 378}, {smCharacters, 47.25f},
        {smInches, 3.9375f}, {smMillimeters, 100}, {smCentimeters, 10},
    };
    for (auto [mode, w] : widths) {
        s.setScaleLeft(5); // a user scale in between ...
        s.setScaleMode(mode); // ... is replaced, origin back at 0
        EXPECT_FLOAT_EQ(s.scaleWidth(), w) << mode;
        EXPECT_EQ(s.scaleLeft(), 0.0f) << mode;
    }
    s.setScaleMode(smMillimeters);
    EXPECT_FLOAT_EQ(s.scaleHeight(), 50);
    EXPECT_DOUBLE_EQ(s.pixelsPerUnitX(), 3.78); // 56.7 twips a millimetre
    EXPECT_DOUBLE_EQ(s.toPixelX(10), 37.8);
    EXPECT_EQ(s.width(), 5670.0);
}

TEST(Surface, UserScale)
{
    RecordingSurface s(5670, 2835);
    s.scale(10, 60, 110, 10); // y upwards
    EXPECT_EQ(s.scaleMode(), smUser);
    EXPECT_EQ(s.scaleHeight(), -50.0f);
    EXPECT_DOUBLE_EQ(s.toPixelX(60), 189);
    EXPECT_DOUBLE_EQ(s.toPixelY(10), 189);
    s.setScaleTop(0);
    EXPECT_EQ(s.scaleMode(), smUser);
    s.scale();
    EXPECT_EQ(s.scaleMode(), smTwips);
    EXPECT_EQ(s.scaleWidth(), 5670.0f);
    EXPECT_THROW(s.scale(1, 1, 1, 2), vb::RtError);
}

TEST(Surface, FontSizesAreQuantisedToWholePixels)
{
    const std::tuple<double, double, float> cases[] = {
        {8, 96, 8.25f}, {9, 96, 9}, {10, 96, 9.75f}, {12, 96, 12}, {7, 96, 6.75f}, {8, 600, 8.04f},
    };
    for (auto [requested, dpi, reported] : cases) {
        RecordingSurface s(5670, 2835, dpi);
        s.setFontSize(requested);
        EXPECT_FLOAT_EQ(s.fontSize(), reported) << requested << " at " << dpi;
    }
}

TEST(Surface, PenWidthIsAWholePixelCount)
{
    RecordingSurface s(5670, 2835);
    const std::pair<double, int> cases[] = {{1.89, 2}, {2.5, 2}, {3.5, 4}, {1, 1}};
    for (auto [in, out] : cases) {
        s.setDrawWidth(in);
        EXPECT_EQ(s.drawWidth(), out) << in;
    }
    EXPECT_THROW(s.setDrawWidth(0.4), vb::RtError);
    EXPECT_THROW(s.setDrawStyle(7), vb::RtError);
    EXPECT_THROW(s.setFillStyle(8), vb::RtError);
}

TEST(Surface, CurrentPointFollowsTheDrawing)
{
    RecordingSurface s(5670, 2835);
    s.setScaleMode(smMillimeters);
    s.setCurrentX(5);
    s.setCurrentY(5);
    s.line(1, 2, 3, 4, {}, BoxKind::None, true, true); // Step (1,2) - Step (3,4)
    auto l = s.calls(RecordedCall::Line).back();
    EXPECT_EQ(std::tie(l.x1, l.y1, l.x2, l.y2), std::make_tuple(6.0f, 7.0f, 9.0f, 11.0f));
    s.lineTo(2, 2, 0xFF, BoxKind::Box, true);
    l = s.calls(RecordedCall::Line).back();
    EXPECT_EQ(std::tie(l.x1, l.y1, l.x2, l.y2), std::make_tuple(9.0f, 11.0f, 11.0f, 13.0f));
    EXPECT_EQ(l.color, 0xFF);
    EXPECT_EQ(l.box, BoxKind::Box);

    s.circle(40, 20, 5);
    EXPECT_EQ(std::make_tuple(s.currentX(), s.currentY()), std::make_tuple(40.0f, 20.0f));
    s.pset(1, 1, {}, true);
    EXPECT_EQ(std::make_tuple(s.currentX(), s.currentY()), std::make_tuple(41.0f, 21.0f));

    const float w = s.textWidth("abc");
    const float h = s.textHeight("abc");
    s.print("abc", false);
    EXPECT_FLOAT_EQ(s.currentX(), 41 + w);
    s.print("abc");
    EXPECT_EQ(s.currentX(), 0.0f);
    EXPECT_FLOAT_EQ(s.currentY(), 21 + h);

    EXPECT_THROW(s.circle(1, 1, 1, {}, 7.0f), vb::RtError); // angle beyond 2 pi
    s.cls();
    EXPECT_EQ(std::make_tuple(s.currentX(), s.currentY()), std::make_tuple(0.0f, 0.0f));
}

// A drawing call that reaches further than any page (and what is clipped at its edges)
// could use, or to a position without digits, is refused with the overflow with Reach::Work
// and reaches no device; up to the bound everything is drawn.
TEST(Surface, ACallBeyondAnyPageIsRefused)
{
    const float far = float(kFarthestMm) * 1.01f, near = float(kFarthestMm) * 0.99f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    constexpr int none = 0, overflow = vb::err::Overflow, invalid = vb::err::InvalidCall;
    struct Case {
        const char* what;
        std::function<void(OutputSurface&)> call;
        int number; // raised; none when drawn
        bool endsWork;
    } cases[] = {
        {"a line within the bound", [&](OutputSurface& s) { s.line(-near, 0, 10, near); }, none, false},
        {"a line's end beyond it", [&](OutputSurface& s) { s.line(0, 0, far, 10); }, overflow, true},
        {"a line's start beyond it", [&](OutputSurface& s) { s.line(0, -far, 10, 10); }, overflow, true},
        {"a line to a position without digits", [&](OutputSurface& s) { s.line(0, 0, nan, 10); }, overflow, true},
        {"a line from a far current point", [&](OutputSurface& s) { s.setCurrentX(far); s.lineTo(1, 1); }, overflow, true},
        {"a circle's centre", [&](OutputSurface& s) { s.circle(inf, 10, 5); }, overflow, true},
        {"a circle's radius", [&](OutputSurface& s) { s.circle(10, 10, -far); }, overflow, true},
        {"an arc's angle without digits", [&](OutputSurface& s) { s.circle(10, 10, 5, {}, nan); }, invalid, false},
        {"a point", [&](OutputSurface& s) { s.pset(10, far); }, overflow, true},
        {"a text at the current point", [&](OutputSurface& s) { s.setCurrentY(-far); s.print(QStringLiteral("x")); }, overflow, true},
        {"a turned text", [&](OutputSurface& s) { s.textOut(2000000000, 0, QStringLiteral("x"), LogFont{}); }, overflow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s(5670, 2835);
        s.setScaleMode(smMillimeters);
        int number = none;
        bool endsWork = false;
        try {
            c.call(s);
        } catch (const vb::RtError& e) {
            endsWork = e.reach() == vb::Reach::Work;
            number = e.number();
        }
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(endsWork, c.endsWork);
        EXPECT_EQ(s.calls().empty(), c.number != none);
    }
}

TEST(Surface, RecordingMetricsAreFixed)
{
    RecordingSurface s(5670, 2835);
    s.setScaleMode(smTwips);
    s.setFontSize(12);
    EXPECT_FLOAT_EQ(s.textWidth("abcd"), 0.6f * 12 * 4 * 20);
    EXPECT_FLOAT_EQ(s.textHeight("abcd"), 1.2f * 12 * 20);
}

TEST(CharMap, AnsiAndSymbolCharacters)
{
    const std::pair<int, char16_t> ansi[] = {{65, u'A'}, {128, 0x20AC}, {150, 0x2013},
                                             {176, 0xB0}, {178, 0xB2}, {255, 0xFF}};
    for (auto [code, uc] : ansi)
        EXPECT_EQ(ansiChar(code), QChar(uc)) << code;
    EXPECT_THROW(ansiChar(256), vb::RtError);
    EXPECT_THROW(ansiChar(-1), vb::RtError);

    EXPECT_EQ(symbolToUnicode("abgdDpsStmW"),
              QString::fromUtf8("αβγδΔπσΣτμΩ"));
    EXPECT_EQ(symbolToUnicode("1,5 [x]"), QString::fromUtf8("1,5 [ξ]"));
    EXPECT_TRUE(isSymbolFace("symbol"));
    EXPECT_FALSE(isSymbolFace("Arial"));
}

TEST(ImageSurface, DrawsIntoThePersistentImage)
{
    ImageSurface s(400, 200);
    s.setScaleMode(smMillimeters);
    s.setBackColor(0xFFFFFF);
    s.cls();
    s.line(10, 10, 30, 20, 0x0000FF, BoxKind::FilledBox); // red as &H0000FF
    EXPECT_EQ(s.image().pixelColor(int(20 * 3.78), int(15 * 3.78)), QColor(255, 0, 0));
    EXPECT_EQ(s.image().pixelColor(int(50 * 3.78), int(15 * 3.78)), QColor(255, 255, 255));

    s.setFillStyle(fsSolid);
    s.setFillColor(0x00FF00);
    s.circle(70, 30, 5, 0);
    EXPECT_EQ(s.image().pixelColor(int(70 * 3.78), int(30 * 3.78)), QColor(0, 255, 0));

    s.setFontSize(12);
    const float w = s.textWidth("Sohldruck");
    EXPECT_GT(w, 10.0f);
    EXPECT_LT(w, 25.0f);
    s.setCurrentX(5);
    s.setCurrentY(35);
    s.print("Sohldruck");
    int dark = 0;
    for (int x = int(5 * 3.78); x < int((5 + w) * 3.78); ++x)
        for (int y = int(35 * 3.78); y < int((35 + s.textHeight("S")) * 3.78); ++y)
            dark += s.image().pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 50);

    s.setFontName("Symbol");
    EXPECT_GT(s.textWidth("a"), 0.5f); // the Greek alpha has a width of its own

    s.cls();
    EXPECT_EQ(s.image().pixelColor(int(20 * 3.78), int(15 * 3.78)), QColor(255, 255, 255));

    s.setHeight(100 * 15); // 100 pixels high; what was drawn stays
    EXPECT_EQ(s.image().height(), 100);
    EXPECT_FLOAT_EQ(s.scaleHeight(), 100 * 15 / 56.7f);
}

TEST(PrinterSurface, AFilledBoxOfNoHeightIsStillALine)
{
    UnsnappedImage s(100, 50);
    s.setScaleMode(smPixels);
    s.line(10, 20, 90, 20, 0x0000FF, BoxKind::FilledBox); // horizontal, red
    s.line(50, 5, 50, 45, 0xFF0000, BoxKind::FilledBox);  // vertical, blue
    auto painted = [&](int x, int y) { return s.image().pixelColor(x, y) != QColor(Qt::white); };
    EXPECT_TRUE(painted(30, 19) || painted(30, 20));
    EXPECT_TRUE(painted(49, 40) || painted(50, 40));
    EXPECT_FALSE(painted(30, 22));
}

// A picture's place on a printed sheet: what is drawn while the clip is set stays inside it,
// also the lines that paper gathers and draws later; the recording keeps the clip of each call.
TEST(PrinterSurface, ACallDrawsNothingBeyondTheClip)
{
    struct Paper : UnsnappedImage {
        Paper() : UnsnappedImage(100, 60) { batchLines_ = true; }
        void flush() { flushLines(); }
    } s;
    s.setScaleMode(smPixels);
    s.setClip({10, 10, 30, 20});
    s.line(0, 20, 100, 20, 0);       // gathered, drawn only when the clip is cleared
    s.circle(40, 30, 8, 0x0000FF);   // its centre on the clip's corner
    s.clearClip();
    s.line(0, 50, 100, 50, 0);
    s.flush();
    auto painted = [&](int x, int y) { return s.image().pixelColor(x, y) != QColor(Qt::white); };
    EXPECT_TRUE(painted(20, 20));
    EXPECT_FALSE(painted(5, 20));
    EXPECT_FALSE(painted(60, 20));
    EXPECT_TRUE(painted(32, 29) || painted(32, 30)); // the circle's quarter inside
    EXPECT_FALSE(painted(48, 30) || painted(48, 31));  // and none of the rest
    EXPECT_TRUE(painted(60, 50) && painted(5, 50));

    RecordingSurface r(1500, 1500, 96, true);
    r.setScaleMode(smMillimeters);
    r.setClip({1, 2, 3, 4});
    r.line(0, 0, 50, 50);
    r.clearClip();
    r.line(0, 0, 50, 50);
    ASSERT_EQ(r.calls().size(), 2u);
    EXPECT_EQ(r.calls()[0].clip, (ClipRect{1, 2, 3, 4}));
    EXPECT_FALSE(r.calls()[1].clip);
}

TEST(PrinterSurface, A4LandscapePdf)
{
    const QString path = QDir(TARNO_ARTIFACTS_DIR).filePath("surface-printer-test.pdf");
    QFile::remove(path);
    {
        auto p = PrinterSurface::pdf(path);
        EXPECT_TRUE(p->isPrinter());
        EXPECT_EQ(p->width(), 16838.0);
        EXPECT_EQ(p->height(), 11906.0);
        p->setScaleMode(smMillimeters);
        EXPECT_NEAR(p->scaleWidth(), 297.0, 0.5);
        EXPECT_NEAR(p->scaleHeight(), 210.0, 0.5);
        p->line(10, 10, 287, 200);
        p->newPage();
        EXPECT_EQ(p->page(), 2);
        p->line(10, 200, 287, 10);
        p->endDoc();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 500);
}

TEST(PictureBox, ShowsItsPersistentImageAtItsOwnSize)
{
    PictureBox box;
    box.resize(200, 100);
    ImageSurface& s = box.surface();
    EXPECT_EQ(s.pixelWidth(), 200);
    EXPECT_EQ(s.pixelHeight(), 100);
    s.setScaleMode(smPixels);
    s.line(10, 10, 50, 50, 0xFF0000, BoxKind::FilledBox); // blue as &HFF0000
    box.resize(300, 100); // growing keeps what was drawn
    EXPECT_EQ(box.surface().pixelWidth(), 300);
    EXPECT_EQ(box.grab().toImage().pixelColor(30, 30), QColor(0, 0, 255));
    s.setWidth(100 * 15); // the picture's Width in twips resizes the widget
    EXPECT_EQ(box.width(), 100);
}

TEST(PictureBox, AShrinkAndAGrowKeepWhatWasDrawn)
{
    // A child window shown maximised is first laid out tiny: the page drawn before must survive.
    PictureBox box;
    box.resize(300, 200);
    ImageSurface& s = box.surface();
    s.setScaleMode(smPixels);
    s.setBackColor(0xFFFFFF);
    s.cls();
    s.line(200, 150, 250, 190, 0xFF0000, BoxKind::FilledBox);
    s.resizeToPixels(112, 0);
    EXPECT_EQ(s.pixelWidth(), 112);
    s.resizeToPixels(300, 200);
    EXPECT_EQ(s.image().size(), QSize(300, 200));
    EXPECT_EQ(s.image().pixelColor(220, 170), QColor(0, 0, 255));
    // Cls clears what lies outside the shown part too, so nothing stale comes back.
    s.resizeToPixels(100, 100);
    s.cls();
    s.resizeToPixels(300, 200);
    EXPECT_EQ(s.image().pixelColor(220, 170), QColor(255, 255, 255));
}

TEST(Surface, PixelProbeLeavesTheScaleAsItWas)
{
    RecordingSurface s(5670, 2835); // 378 x 189 pixels at 96 dpi
    s.scale(-10, 20, 90, -30);
    PixelProbe p = probePixels(s);
    EXPECT_EQ(p.pixelWidth, 378.0f);
    EXPECT_EQ(p.pixelHeight, 189.0f);
    EXPECT_EQ(p.left, -10.0f);
    EXPECT_EQ(p.top, 20.0f);
    EXPECT_EQ(p.right, 90.0f);
    EXPECT_EQ(p.bottom, -30.0f);
    EXPECT_EQ(s.scaleMode(), smUser);
    EXPECT_EQ(s.scaleLeft(), -10.0f);
    EXPECT_EQ(s.scaleTop(), 20.0f);
    EXPECT_EQ(s.scaleWidth(), 100.0f);
    EXPECT_EQ(s.scaleHeight(), -50.0f);

    s.setScaleMode(smMillimeters);
    p = probePixels(s);
    EXPECT_EQ(s.scaleMode(), smMillimeters);
    EXPECT_EQ(p.right, 100.0f);
    EXPECT_FLOAT_EQ(s.scaleWidth(), 100);
}

// A turned text is as long as the same text upright in the same point size: the drawing
// objects place the segment after it by the upright width, so a longer turned text runs
// into a raised group that follows it.
TEST(ImageSurface, TurnedTextIsAsLongAsUprightText)
{
    const QString text = QStringLiteral("q [kN/m");
    auto inkRange = [](const QImage& img, bool alongX) {
        int first = -1, last = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y).lightness() < 160) {
                    const int at = alongX ? x : y;
                    first = first < 0 ? at : std::min(first, at);
                    last = std::max(last, at);
                }
        return last - first + 1;
    };
    for (const float size : {8.25f, 10.0f, 12.0f}) {
        SCOPED_TRACE(size);
        ImageSurface upright(200, 200), turned(200, 200);
        for (ImageSurface* s : {&upright, &turned}) {
            s->setScaleMode(smPixels);
            s->setBackColor(0xFFFFFF);
            s->cls();
            s->setFontSize(size);
        }
        upright.setCurrentX(10);
        upright.setCurrentY(10);
        upright.print(text);

        // The cell height the drawing objects ask for: whole pixels of the size, times the ratio.
        LogFont lf;
        lf.face = turned.font().name;
        lf.height = int(std::nearbyint(long(std::nearbyint(96.0 * size)) / 72 * kCellPerEm));
        lf.escapement = lf.orientation = 900;
        lf.weight = 400;
        turned.textOut(20, 190, text, lf);

        EXPECT_NEAR(inkRange(turned.image(), false), inkRange(upright.image(), true), 1);
    }
}
