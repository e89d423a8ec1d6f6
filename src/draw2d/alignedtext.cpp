/*
 * Measures the line without its markup, moves the start point by the alignment and leaves the
 * writing to printMarkup. The steps run in order inside one error scope, so that after an error
 * the output can go on with the next step.
 */
#include "draw2d/alignedtext.h"

#include "platform/vb/boxtexts.h"
#include "platform/vb/errorscope.h"

namespace draw2d {

void alignedText(surface::OutputSurface* device, FontSlots& fontSlots, float x, float y,
                 const QString& text, int16_t ARX, int16_t ARY, const MarkupOptions& options)
{
    if (text.isEmpty())
        return;
    const auto bound = [&]() -> surface::OutputSurface& {
        return vb::object(device);
    };
    vb::ErrorScope scope(vb::kLaufzeitError + QStringLiteral(": "),
                         QStringLiteral("Sub TEXT, Klassenmodul clsGRAFIK"));
    // If measuring fails and the run goes on, the zeros remain and cause no shift.
    float W = 0, H = 0;
    scope.run({
        [&] { fontSlots.slot[0] = bound().font(); },
        [&] {
            const QString plain = stripMarkup(text);
            W = bound().textWidth(plain);
            H = bound().textHeight(plain);
        },
        [&] {
            // A text 40 wide starts at 80 when centred on x = 100, at 60 when it ends there.
            if (ARX == 1)
                x -= W / 2;
            else if (ARX == 2)
                x -= W;
            if (ARY == 1)
                y -= H / 2;
            else if (ARY == 2)
                y -= H;
        },
        [&] { printMarkup(bound(), fontSlots, x, y, text, options); },
    });
    // Going on after an error inside a segment still ends with the font of slot 0.
    if (!scope.left() && scope.failed() && device && fontSlots.slot[0])
        device->setFont(*fontSlots.slot[0]);
}

} // namespace draw2d
