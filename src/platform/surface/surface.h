#pragma once
// The output surface: what the program draws on, in the manner of a picture box or the
// printer object. Positions are in the surface's user scale (ScaleMode, ScaleLeft/Top/
// Width/Height); the drawing code sets it to millimetres. 56.7 twips make one millimetre.
//
// Backends: ImageSurface (a persistent image behind a PictureBox widget), PrinterSurface
// (a PDF or printer page, A4 landscape) and RecordingSurface (records every call with
// exact numbers and fixed text metrics, for tests).
#include <QRectF>
#include <QString>
#include <cstdint>
#include <optional>

namespace surface {

// Scale modes with the original values.
enum ScaleModes : int {
    smUser = 0, smTwips = 1, smPoints = 2, smPixels = 3, smCharacters = 4, smInches = 5,
    smMillimeters = 6, smCentimeters = 7,
};
// Draw styles (pen). Styles 1..4 only show with a one-pixel pen; wider pens draw solid.
enum DrawStyles : int {
    dsSolid = 0, dsDash = 1, dsDot = 2, dsDashDot = 3, dsDashDotDot = 4, dsTransparent = 5,
    dsInsideSolid = 6,
};
// Fill styles.
enum FillStyles : int {
    fsSolid = 0, fsTransparent = 1, fsHorizontal = 2, fsVertical = 3, fsUpwardDiagonal = 4,
    fsDownwardDiagonal = 5, fsCross = 6, fsDiagonalCross = 7,
};
enum DrawModes : int { dmCopyPen = 13 };

constexpr double kTwipsPerMm = 56.7;
constexpr double kTwipsPerInch = 1440.0;

// Twips per unit of a scale mode (x direction; characters are 120 x 240 twips).
double twipsPerUnit(int scaleMode, bool vertical);

// A font object: what a picture box's Font offers.
struct Font {
    QString name = QStringLiteral("Arial");
    float size = 8.0f;  // points, as the device reports it
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int weight = 400;   // 700 when bold
    bool operator==(const Font&) const = default;
};

// The size a device of the given vertical resolution reports for a requested size: the
// nearest whole pixel height (8 points at 96 dpi become 8.25).
float quantiseFontSize(double requested, double dpi);

// The font record of a rotated text output (the fields that matter of a Win32 LOGFONT).
// Its height is a cell height of kCellPerEm times the font's em, the ratio by which the
// drawing objects turn a point size into a cell.
inline constexpr double kCellPerEm = 1.175;
struct LogFont {
    int height = 0;       // cell height in device pixels
    int escapement = 0;   // tenths of a degree, counter-clockwise
    int orientation = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QString face;
};

// Colours are the original's Long values &H00BBGGRR; negative values are system colours.
struct Rgb { int r, g, b; };
Rgb toRgb(int32_t color);

enum class BoxKind { None, Box, FilledBox }; // Line, Line ... B, Line ... BF

// A rectangle in user units.
struct ClipRect {
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

// How far from the surface's corner a drawing call may reach, in millimetres: far beyond any
// page and whatever is clipped at its edges, well short of what a device or a PDF writer
// mishandles (the PDF writer wrote 1e20 in a form that no reader takes). A call beyond it,
// or at a position that is no number, raises the overflow with vb::Reach::Work: the settings
// that put it there would put every further call of that picture there too.
inline constexpr double kFarthestMm = 1e6;

class OutputSurface {
public:
    virtual ~OutputSurface() = default;

    // Kind of device, as the drawing classes test it.
    virtual bool isPrinter() const { return false; }
    virtual bool isPictureBox() const { return true; }

    // The object's Name, as messages show it ("Printer" for the printer).
    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }

    // Device resolution in pixels per inch (LOGPIXELSX/Y).
    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    int logPixelsY() const { return static_cast<int>(dpiY_ + 0.5); }

    // Outer size in twips (Width, Height). A picture box can be resized; the printer cannot.
    double width() const { return widthTwips_; }
    double height() const { return heightTwips_; }
    virtual void setWidth(double twips);
    virtual void setHeight(double twips);

    // Inner (drawable) size in pixels.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // False for a surface without area (a window laid out empty): nothing fits on it.
    bool hasArea() const { return pixelWidth_ > 0 && pixelHeight_ > 0; }

    // User scale.
    int scaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);
    float scaleLeft() const { return scaleLeft_; }
    float scaleTop() const { return scaleTop_; }
    float scaleWidth() const { return scaleWidth_; }
    float scaleHeight() const { return scaleHeight_; }
    void setScaleLeft(float v);
    void setScaleTop(float v);
    void setScaleWidth(float v);
    void setScaleHeight(float v);
    void scale(float x1, float y1, float x2, float y2); // user scale with these corners
    void scale();                                       // back to twips

    // User units <-> device pixels (double, no rounding).
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;

    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }
    void setCurrentX(float v) { currentX_ = v; }
    void setCurrentY(float v) { currentY_ = v; }

    // Pen, fill and colours.
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(double pixels); // nearest whole pixel count, at least 1
    int drawStyle() const { return drawStyle_; }
    void setDrawStyle(int v);
    int drawMode() const { return drawMode_; }
    void setDrawMode(int v);
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int v);
    int32_t fillColor() const { return fillColor_; }
    void setFillColor(int32_t c) { fillColor_ = c; }
    int32_t foreColor() const { return foreColor_; }
    void setForeColor(int32_t c) { foreColor_ = c; }
    int32_t backColor() const { return backColor_; }
    void setBackColor(int32_t c) { backColor_ = c; }
    bool fontTransparent() const { return fontTransparent_; }
    void setFontTransparent(bool v) { fontTransparent_ = v; }
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool v) { autoRedraw_ = v; }

    // Font. Setting a size quantises it to the device (FontSize reads back 8.25 for 8).
    const Font& font() const { return font_; }
    void setFont(const Font& f);
    void setFontName(const QString& name);
    void setFontSize(double size);
    void setFontBold(bool v);
    void setFontItalic(bool v);
    void setFontUnderline(bool v);
    void setFontStrikethrough(bool v);
    float fontSize() const { return font_.size; }
    const QString& fontName() const { return font_.name; }

    // Line (x1, y1)-(x2, y2) [, color] [, B | BF]. step1/step2 make a point relative to the
    // current point (for step2: to the first point). The current point moves to the end.
    void line(float x1, float y1, float x2, float y2, std::optional<int32_t> color = {},
              BoxKind box = BoxKind::None, bool step1 = false, bool step2 = false);
    // Line -(x2, y2): from the current point.
    void lineTo(float x2, float y2, std::optional<int32_t> color = {}, BoxKind box = BoxKind::None,
                bool step2 = false);
    // Circle (x, y), r [, color, start, end, aspect]: angles in radians counter-clockwise;
    // a negative angle also draws the radius to that end (a pie). The current point moves to
    // the centre.
    void circle(float x, float y, float radius, std::optional<int32_t> color = {},
                std::optional<float> start = {}, std::optional<float> end = {},
                std::optional<float> aspect = {}, bool step = false);
    void pset(float x, float y, std::optional<int32_t> color = {}, bool step = false);
    // Print text at the current point (its top-left corner); the current point moves to the
    // end of the text, or to the start of the next line when newline is true.
    void print(const QString& text, bool newline = true);
    float textWidth(const QString& text) const;  // user units, in the current font
    float textHeight(const QString& text) const;
    void cls(); // clears to BackColor; the current point goes back to (0, 0)

    // Rotated text output (what GDI's TextOut with a rotated font did): the text's top-left
    // corner at the given device pixel, in the current ForeColor and background mode.
    void textOut(int pixelX, int pixelY, const QString& text, const LogFont& font);

    // Raises the overflow (Reach::Work) unless the point in user units lies within
    // kFarthestMm of the surface's corner.
    void requireReachable(double x, double y) const;

    // Limits the calls that follow to a rectangle in user units of the current scale (a
    // picture's place on a printed sheet, as its picture box limits it on the screen):
    // nothing is drawn outside it. clearClip draws on the whole surface again.
    void setClip(const ClipRect& r);
    void clearClip();
    const std::optional<ClipRect>& clip() const { return clip_; }
    // The clip in device pixels, as the scale placed it when it was set.
    const std::optional<QRectF>& clipPixels() const { return clipPixels_; }

protected:
    // Before the clip changes: what a surface holds back is drawn under the old one.
    virtual void clipChanging() {}
    OutputSurface(int pixelWidth, int pixelHeight, double dpiX, double dpiY);
    void resizePixels(int pixelWidth, int pixelHeight); // keeps a non-user scale in step

    struct LineCall {
        float x1, y1, x2, y2;
        int32_t color;
        BoxKind box;
    };
    struct CircleCall {
        float x, y, radius;
        int32_t color;
        std::optional<float> start, end, aspect;
    };
    virtual void doLine(const LineCall& c) = 0;
    virtual void doCircle(const CircleCall& c) = 0;
    virtual void doPSet(float x, float y, int32_t color) = 0;
    virtual void doPrint(float x, float y, const QString& text) = 0; // top-left corner
    virtual void doTextOut(int px, int py, const QString& text, const LogFont& font) = 0;
    virtual void doCls() = 0;
    // Text extent in twips in the given font (the Symbol face is already mapped).
    virtual double measureWidthTwips(const Font& font, const QString& text) const = 0;
    virtual double measureHeightTwips(const Font& font, const QString& text) const = 0;

    double widthTwips_ = 0;
    double heightTwips_ = 0;
    QString name_;

private:
    void resetScaleToMode();

    int pixelWidth_;
    int pixelHeight_;
    double dpiX_;
    double dpiY_;
    int scaleMode_ = smTwips;
    float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    float currentX_ = 0, currentY_ = 0;
    int drawWidth_ = 1;
    int drawStyle_ = dsSolid;
    int drawMode_ = dmCopyPen;
    int fillStyle_ = fsTransparent;
    int32_t fillColor_ = 0;
    int32_t foreColor_ = 0;
    int32_t backColor_ = 0x00FFFFFF;
    bool fontTransparent_ = true;
    bool autoRedraw_ = true;
    Font font_;
    std::optional<ClipRect> clip_;
    std::optional<QRectF> clipPixels_;
};

// The device's extent in pixels against its user scale, as the drawing classes read it:
// the scale mode is switched to pixels and back (a user scale gets its corners again).
struct PixelProbe {
    float left = 0, top = 0, right = 0, bottom = 0; // user scale corners
    float pixelWidth = 0, pixelHeight = 0;
};
PixelProbe probePixels(OutputSurface& d);

} // namespace surface
