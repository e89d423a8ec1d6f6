#pragma once
// Marked-up text: plain runs and groups "{code,n}" that style the n characters after the
// group: "" plain (slot 2), "c" the character with ANSI code n (slot 2, consumes nothing),
// "g" Greek (slot 3), "h"/"t" raised/lowered in the smaller font (slot 4), "gh"/"gt" Greek
// raised/lowered (slot 5), "s" a point symbol whose shape number is the n characters.
// Any other code keeps the slot of the segment before. Examples: "M{t,1}x", "kN/m{h,1}2".
//
// One engine serves the 2D and 3D drawing objects, the table drawer, the header/footer
// block and the grid headers; MarkupOptions switches what the reduced copies leave out.
#include "draw2d/pointmarks.h"
#include "platform/surface/surface.h"

#include <QString>
#include <array>
#include <optional>

namespace draw2d {

// The six font slots of marked-up text: 0 the device font as found when an output starts,
// 1 and 2 plain copies of the set font, 3 "Symbol", 4 the font at size / 1.175 rounded,
// 5 "Symbol" at that size.
struct FontSlots {
    std::array<std::optional<surface::Font>, 6> slot;

    // Rebuilds slots 1..5 from the device's current font (as the font settings do).
    void rebuild(const surface::Font& deviceFont);
    // The font of a slot; an empty slot gets a default font first.
    const surface::Font& get(int index);
};

// Size of the smaller slots: the device size / 1.175, rounded halves to even.
float smallSlotSize(float deviceSize);

// The text with its groups removed (what alignment measures): the first "{" and the first
// "}" after it go with everything between, repeatedly; a "{" without "}" stops it.
QString stripMarkup(const QString& text);

// When the whole text is a number (in the current locale) with an "E" or "e", rewrites it
// to mantissa "*10{h,<count>}" exponent ("1.5E-03" -> "1.5*10{h,3}-03"). True when done.
bool rewriteExponent(QString& text);

struct MarkupSegment {
    QString code;       // "" for plain runs
    QString text;       // the characters (for "c" the one character; for "s" the digits)
    bool group = false; // came from a group
};

// Cuts a text into segments one at a time. next() returns false at the end, and also at a
// group without "," (the output silently ends there). A count that is not a number, a
// missing "}", a negative count or a "c" code outside 0..255 raise vb::RtError.
class MarkupReader {
public:
    explicit MarkupReader(QString text);
    bool next(MarkupSegment& seg);
    bool atEnd() const { return ended_ || p_ >= text_.size(); }
    bool endedAtGroupWithoutComma() const { return ended_; }

private:
    QString text_;
    bool first_ = true;
    bool previousGroup_ = false;
    bool ended_ = false;
    qsizetype p_ = 0; // characters taken
};

// Which slot a code selects; previousSlot for codes that keep it ("s" and unknown codes).
int markupSlot(const QString& code, int previousSlot, bool symbols);

struct MarkupOptions {
    int angle = 0;                  // degrees, counter-clockwise; 0 prints with Print
    bool symbols = true;            // code "s" draws point symbols (2D and 3D only)
    bool greekLift = true;          // code "g" raised by 0.1 x TextHeight("g")
    bool charOffsetOnPrinter = false; // header/footer: a "c" character 0.35 x height further on the printer
    // 3D text: on the printer every group segment moves the running y by
    // -0.375 x its height x sin(angle) before it is drawn, for the rest of the text too.
    bool groupShiftOnPrinter = false;
    bool lineFeed = true;           // Print ends with a line feed (3D text: without)
};

// Prints a marked-up text whose first segment starts at (x, y) (top-left, user units of the
// surface, before ScaleLeft/Top are taken off) along the direction of options.angle. Slot 0
// is taken from the surface's font at the start, and the surface font is set back to it
// after every segment. Errors propagate as vb::RtError (callers own the error box).
// Returns false when the output ended early at a group without "," (the 2D text says
// nothing about it; the 3D text shows a box).
bool printMarkup(surface::OutputSurface& s, FontSlots& fontSlots, float x, float y,
                 const QString& text, const MarkupOptions& options = {});

// One turned text segment: CurrentX/Y = (x, y); FontSize = size first when the current size
// is below 8.25; FontName, FontSize, FontTransparent = True; then the rotated output.
void drawRotatedSegment(surface::OutputSurface& s, const QString& segment, int angle, float x,
                        float y, int size, const QString& fontName);

} // namespace draw2d
