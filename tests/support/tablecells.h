#pragma once
// Where a table drawer put the texts of its body: each cell's room in its column (clear of a
// double rule's second line, 0.3 mm off the column's edges), checked on a recording surface
// (each text found at its column's anchor, inside its room, in the body font whenever it fits
// there) and in a picture box's pixels (no ink of a text at a column's edge).
#include "draw2d/markup.h"
#include "draw2d/tabelle.h"
#include "platform/surface/painter.h"
#include "platform/surface/recording.h"
#include "platform/vb/runtime.h"

#include <QImage>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace testsupport {

struct CellRoom {
    float L = 0, w = 0;          // the column's left edge and width
    float left = 0, right = 0;   // where its text may lie
};

// The room of body column i of a drawn table.
inline CellRoom cellRoom(const draw2d::clsTABELLE& t, int i)
{
    const std::vector<float>& widths = *t.ELSB();
    CellRoom r;
    r.L = t.EXDL() + t.ERL();
    for (int k = 0; k < i; ++k)
        r.L += widths[size_t(k)];
    r.w = widths[size_t(i)];
    const auto& rules = t.ELGIT();
    const bool doubleRule = i > 0 && size_t(i - 1) < rules.size() && !rules[size_t(i - 1)].isEmpty()
                            && vb::CDbl(rules[size_t(i - 1)]) == 2;
    r.left = r.L + (doubleRule ? 0.5f : 0.0f) + 0.3f;
    r.right = r.L + r.w - 0.3f;
    return r;
}

// The reference line of body row j as drawn (the row's texts are centred 1 mm above it).
inline float bodyRowLine(const draw2d::clsTABELLE& t, int j)
{
    return t.EYDO() + t.ERO() + t.KOPFHOEHE() + t.ERZ() + t.EZH() + float(j - t.EEZ()) * t.EZH() * t.EZA();
}

// The text the drawer writes for a body cell.
inline QString bodyText(const draw2d::clsTABELLE& t, const draw2d::TABELLENDATEN& body, int i, int j)
{
    const QString& pattern = t.ELFORMAT()[size_t(i)];
    return pattern.isEmpty() ? vb::CStr(body(i, j)) : vb::Format(body(i, j), pattern);
}

inline float recordedWidthMm(float size, const QString& text)
{
    return float(surface::RecordingSurface::widthTwipsFor(size, text.size()) / surface::kTwipsPerMm);
}

// Checks every body cell with a plain text (no markup) and alignment 0, 1 or 2 of a table
// drawn on the recording surface s in the body font size: found at its anchor (the start,
// the middle or the end the column gives it), inside its room, in the body size when it fits
// there at that size and otherwise in the largest device size that fits. Returns how many
// cells were drawn smaller.
inline int expectBodyTextsInTheirCells(const surface::RecordingSurface& s, const draw2d::clsTABELLE& t,
                                       const draw2d::TABELLENDATEN& body, float bodySize)
{
    int smaller = 0;
    const int columns = std::min(int(t.ELSB()->size()), body.columns());
    for (int j = t.EEZ(); j <= t.ELZ(); ++j) {
        const float Y = bodyRowLine(t, j) - 1;
        for (int i = 0; i < columns; ++i) {
            const QString text = bodyText(t, body, i, j);
            const double ela = vb::CDbl(t.ELA()[size_t(i)]);
            if (text.isEmpty() || text.contains(QLatin1Char('{')) || (ela != 0 && ela != 1 && ela != 2))
                continue;
            SCOPED_TRACE(QStringLiteral("row %1, column %2: %3").arg(j).arg(i).arg(text).toStdString());
            const CellRoom room = cellRoom(t, i);
            const float anchor = ela == 0 ? room.L + 1.5f : ela == 1 ? room.L + room.w / 2 : room.L + room.w - 1.5f;
            const float share = float(ela) / 2; // of the text left of its anchor
            const surface::RecordedCall* found = nullptr;
            for (const surface::RecordedCall& c : s.calls())
                if (c.kind == surface::RecordedCall::Print && c.text == text
                    && std::fabs(c.y1 + float(surface::RecordingSurface::heightTwipsFor(c.font.size) / surface::kTwipsPerMm) / 2 - Y) < 1e-3f
                    && std::fabs(c.x1 + share * recordedWidthMm(c.font.size, text) - anchor) < 1e-3f)
                    found = &c;
            if (!found) {
                ADD_FAILURE() << "not drawn at its anchor";
                continue;
            }
            const float width = recordedWidthMm(found->font.size, text);
            EXPECT_GE(found->x1, room.left - 1e-4f);
            EXPECT_LE(found->x1 + width, room.right + 1e-4f);
            const auto fitsAt = [&](float size) {
                const float wd = recordedWidthMm(size, text);
                return anchor - share * wd >= room.left && anchor + (1 - share) * wd <= room.right;
            };
            if (fitsAt(bodySize)) {
                EXPECT_EQ(found->font.size, bodySize);
            } else {
                ++smaller;
                EXPECT_LT(found->font.size, bodySize);
                // The largest size of the device that fits: one pixel more would not.
                EXPECT_FALSE(fitsAt(found->font.size + float(72.0 / s.dpiY())));
            }
        }
    }
    return smaller;
}

// Checks a table drawn on a picture box: in the band of every body row, no ink but the rules
// lies at a column's edge (from 0.3 mm left of it to 0.1 mm past its rule), and every cell
// with a text has ink inside its room.
inline void expectNoTextInkAtColumnEdges(surface::ImageSurface& s, const draw2d::clsTABELLE& t,
                                         const draw2d::TABELLENDATEN& body)
{
    const QImage img = s.image();
    const int columns = std::min(int(t.ELSB()->size()), body.columns());
    const auto px = [&](float x) { return int(std::floor(s.toPixelX(x))); };
    const auto py = [&](float y) { return int(std::floor(s.toPixelY(y))); };
    const auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    for (int j = t.EEZ(); j <= t.ELZ(); ++j) {
        const float Y = bodyRowLine(t, j) - 1;
        const int top = py(Y - 1.2f), bottom = py(Y + 1.2f);
        // A pixel column dark over the whole band is a rule.
        const auto rule = [&](int x) {
            for (int y = top; y <= bottom; ++y)
                if (!dark(x, y))
                    return false;
            return true;
        };
        const auto inkIn = [&](float from, float to) {
            int n = 0;
            for (int x = px(from); x <= px(to); ++x)
                if (!rule(x))
                    for (int y = top; y <= bottom; ++y)
                        n += dark(x, y) ? 1 : 0;
            return n;
        };
        for (int i = 0; i < columns; ++i) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2: %3").arg(j).arg(i).arg(bodyText(t, body, i, j)).toStdString());
            const CellRoom room = cellRoom(t, i);
            // The column's left edge, and its rule's second line after a double rule.
            EXPECT_EQ(inkIn(room.L - 0.3f, room.left - 0.2f), 0) << "ink at the left edge";
            if (!bodyText(t, body, i, j).trimmed().isEmpty()) {
                EXPECT_GT(inkIn(room.left, room.right), 0) << "nothing drawn";
            }
        }
        const CellRoom last = cellRoom(t, columns - 1);
        EXPECT_EQ(inkIn(last.right + 0.1f, last.L + last.w + 0.3f), 0) << "ink at the right edge, row " << j;
    }
}

} // namespace testsupport
