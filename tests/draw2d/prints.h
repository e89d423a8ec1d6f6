#pragma once
// The texts a recording surface printed: finding one, and its size in mm in its recorded font.
#include "platform/surface/recording.h"

#include <QString>

namespace draw2dtest {

// The first print of exactly this text; null when there is none.
inline const surface::RecordedCall* printOf(const surface::RecordingSurface& s, const QString& text)
{
    for (const auto& c : s.calls())
        if (c.kind == surface::RecordedCall::Print && c.text == text)
            return &c;
    return nullptr;
}

// The width of the print's first `chars` characters (all by default).
inline float printWidth(const surface::RecordedCall& c, qsizetype chars = -1)
{
    return float(surface::RecordingSurface::widthTwipsFor(c.font.size, chars < 0 ? c.text.size() : chars) / 56.7);
}

inline float printHeight(const surface::RecordedCall& c)
{
    return float(surface::RecordingSurface::heightTwipsFor(c.font.size) / 56.7);
}

} // namespace draw2dtest
