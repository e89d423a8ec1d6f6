/*
 * Splits text with groups of the form {code,count} into segments and prints them one after another
 * along a base line, which may be rotated. MarkupReader yields plain runs and groups, markupSlot
 * picks the font slot for a segment's code, and printMarkup draws the segment in that slot's font
 * and moves on by its width. FontSlots derives its slots from the device font, so rebuild belongs
 * after a font change. stripMarkup and rewriteExponent work on strings alone, to remove groups or
 * to create one.
 */
#include "draw2d/markup.h"

#include "draw2d/rotator.h"
#include "platform/surface/charmap.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw2d {

using surface::Font;
using surface::OutputSurface;

// The result is a whole number of points: 10 gives 9, 12 gives 10.
float smallSlotSize(float deviceSize)
{
    return static_cast<float>(std::nearbyint(static_cast<double>(deviceSize) / 1.175));
}

// Slot 0 is left alone here; printMarkup fills it with the font it finds on entry.
void FontSlots::rebuild(const Font& device)
{
    for (int i = 1; i <= 5; ++i) {
        Font f;
        f.bold = device.bold;
        f.italic = device.italic;
        f.name = (i == 3 || i == 5) ? QStringLiteral("Symbol") : device.name;
        f.size = (i == 4 || i == 5) ? smallSlotSize(device.size) : device.size;
        f.strikethrough = device.strikethrough;
        f.underline = device.underline;
        f.weight = device.weight;
        slot[i] = f;
    }
}

const Font& FontSlots::get(int index)
{
    auto& s = slot.at(static_cast<size_t>(index));
    if (!s)
        s = Font{};
    return *s;
}

// The characters a group counts stay: "x{h,1}2" becomes "x2". A brace that is never closed stays
// in the text and ends the search.
QString stripMarkup(const QString& text)
{
    QString s = text;
    for (;;) {
        qsizetype open = s.indexOf(QLatin1Char('{'));
        if (open < 0)
            break;
        qsizetype close = s.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        s.remove(open, close - open + 1);
    }
    return s;
}

// A number such as "2E-3" becomes "2*10{h,2}-3", the count covering the sign. The numeric test
// keeps words with an e unchanged.
bool rewriteExponent(QString& text)
{
    qsizetype e = text.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    if (e < 0 || !vb::IsNumeric(vb::Variant(text)))
        return false;
    const QString rest = text.mid(e + 1);
    text = text.left(e) + QStringLiteral("*10{h,") + QString::number(rest.size())
         + QLatin1Char('}') + rest;
    return true;
}

MarkupReader::MarkupReader(QString text) : text_(std::move(text)) {}

namespace {

// The count of a group: a number with blanks around it allowed.
int groupCount(const QString& s)
{
    bool ok = false;
    double v = s.trimmed().toDouble(&ok);
    if (!ok)
        vb::raise(vb::err::TypeMismatch);
    double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0)
        vb::raise(vb::err::Overflow);
    return static_cast<int>(r);
}

} // namespace

// For "x{h,1}2y" the calls yield "x", then "2" with code h, then "y". p_ moves past what was
// taken, and the two flags decide whether text before the next brace is due.
bool MarkupReader::next(MarkupSegment& seg)
{
    if (atEnd())
        return false;
    const qsizetype len = text_.size();
    // Positions below are 0-based; p_ is the count of characters taken.
    const qsizetype f = text_.indexOf(QLatin1Char('{'), p_);
    if (f < 0) {
        seg = {QString(), text_.mid(p_), false};
        p_ = len;
        first_ = false;
        previousGroup_ = false;
        return true;
    }
    if ((first_ || previousGroup_) && f > 0) {
        // The plain run before the group (it may be empty right after a group).
        seg = {QString(), text_.mid(p_, f - p_), false};
        p_ = f;
        // Both flags are cleared so that the next call takes the group itself; with one still set,
        // an empty run would come back without end.
        first_ = false;
        previousGroup_ = false;
        return true;
    }
    const qsizetype k = text_.indexOf(QLatin1Char(','), f + 1);
    if (k < 0) {
        ended_ = true; // a group without "," ends the output silently
        return false;
    }
    const qsizetype r = text_.indexOf(QLatin1Char('}'), f + 1);
    // In "{h}a,b" the comma lies after the closing brace, which is as malformed as a brace never
    // closed.
    if (r < 0 || r < k)
        vb::raise(vb::err::InvalidCall);
    const QString code = text_.mid(f + 1, k - f - 1);
    const int n = groupCount(text_.mid(k + 1, r - k - 1));
    if (n < 0)
        vb::raise(vb::err::InvalidCall);
    first_ = false;
    previousGroup_ = true;
    if (code == QLatin1String("c")) {
        // For c the number is a character code, so nothing after the brace is consumed.
        seg = {code, QString(surface::ansiChar(n)), true};
        p_ = r + 1;
        return true;
    }
    // The count is cut at the end of the text, so "{h,5}ab" takes "ab"; a brace among the counted
    // characters is plain text.
    const qsizetype end = std::min<qsizetype>(r + 1 + static_cast<qsizetype>(n), len);
    seg = {code, text_.mid(r + 1, end - r - 1), true};
    p_ = end;
    return true;
}

int markupSlot(const QString& code, int previousSlot, bool symbols)
{
    if (code.isEmpty() || code == QLatin1String("c"))
        return 2;
    if (code == QLatin1String("g"))
        return 3;
    if (code == QLatin1String("h") || code == QLatin1String("t"))
        return 4;
    if (code == QLatin1String("gh") || code == QLatin1String("gt"))
        return 5;
    (void)symbols; // "s" keeps the slot as every other code does
    return previousSlot;
}

void drawRotatedSegment(OutputSurface& s, const QString& segment, int angle, float x, float y,
                        int size, const QString& fontName)
{
    if (size < 0 || size > 255)
        vb::raise(vb::err::Overflow); // a Byte argument
    s.setCurrentX(x);
    s.setCurrentY(y);
    if (s.fontSize() < 8.25f)
        s.setFontSize(size);
    s.setFontName(fontName);
    s.setFontSize(size);
    s.setFontTransparent(true);
    clsROTATOR rotator;
    rotator.setDevice(s);
    rotator.setAngle(static_cast<int16_t>(angle));
    QString text = segment;
    rotator.Label(text);
}

bool printMarkup(OutputSurface& s, FontSlots& fontSlots, float x, float y, const QString& text,
                 const MarkupOptions& o)
{
    const Font slot0 = s.font();
    fontSlots.slot[0] = slot0;
    const float A = static_cast<float>(o.angle) * 0.017453292f;
    const float c = static_cast<float>(std::cos(static_cast<double>(A)));
    const float sn = static_cast<float>(std::sin(static_cast<double>(A)));

    MarkupReader reader(text);
    MarkupSegment seg;
    // Slot 0 stays in use when the text opens with a group whose code markupSlot doesn't know,
    // which then draws in the entry font.
    int slot = 0;
    while (reader.next(seg)) {
        const QString& code = seg.code;
        const bool symbol = o.symbols && seg.group && code == QLatin1String("s");
        slot = markupSlot(code, slot, o.symbols);
        s.setFont(fontSlots.get(slot));

        // d lifts the segment at right angles to the base line, up for positive values: at text
        // height 4, code h rises by 1 and code t drops by 1.4. At 90 degrees the lift goes into x
        // instead.
        float d = 0;
        if (code == QLatin1String("g") && o.greekLift && seg.group)
            d = 0.1f * s.textHeight(QStringLiteral("g"));
        else if (code == QLatin1String("h") || code == QLatin1String("gh"))
            d = 0.25f * s.textHeight(seg.text);
        else if (code == QLatin1String("t") || code == QLatin1String("gt"))
            d = -0.35f * s.textHeight(seg.text);
        else if (symbol)
            d = -0.5f * s.textHeight(QStringLiteral("s"));

        if (o.groupShiftOnPrinter && seg.group && s.isPrinter())
            y -= 0.375f * s.textHeight(seg.text) * sn;

        float px = x - d * sn - s.scaleLeft();
        float py = y - d * c - s.scaleTop();
        if (o.charOffsetOnPrinter && code == QLatin1String("c") && s.isPrinter()) {
            float shift = 0.35f * s.textHeight(seg.text);
            px += shift * c;
            py -= shift * sn;
        }

        if (symbol) {
            px += 0.5f * c;
            pointSymbol(s, static_cast<int>(vb::Val(seg.text)), px, py);
        } else if (A != 0.0f) {
            drawRotatedSegment(s, seg.text, o.angle, px, py,
                               static_cast<int>(std::nearbyint(s.fontSize())), s.fontName());
        } else {
            s.setCurrentX(px);
            s.setCurrentY(py);
            s.print(seg.text, o.lineFeed);
        }
        // Measured before the font goes back to slot0, as the next segment must start after the
        // width in the segment's own font.
        const float w = s.textWidth(seg.text);
        s.setFont(slot0);
        if (reader.atEnd())
            break;
        x += w * c;
        y -= w * sn;
    }
    // False tells the caller that the text broke off at a group without a comma; the segments
    // before it are already drawn.
    return !reader.endedAtGroupWithoutComma();
}

} // namespace draw2d
