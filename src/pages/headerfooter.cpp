/*
 * Prepares a header and footer block for the screen page or the printer and has it drawn. The work
 * is a list of steps under one error scope: clear the screen page, make the block, give it its
 * output, fill in texts, margins and page numbers, and draw last. The block belongs to the caller
 * and outlives the call, which lets a later call draw with it again.
 */
#include "pages/headerfooter.h"
#include "platform/vb/boxtexts.h"

#include "draw2d/kopffuss.h"
#include "pages/host.h"
#include "pages/printer.h"
#include "platform/vb/errorscope.h"
#include "platform/surface/surface.h"
#include "platform/vb/version.h"
#include "platform/vb/runtime.h"

namespace pages {

void KOPFFUSSAUSGABE(int16_t OBJ, surface::OutputSurface& page, PageHost& host,
                     vb::Handle<draw2d::clsKOPFFUSS>& block, const HeaderFooterText& t)
{
    vb::ErrorScope s((vb::kLaufzeitFehler + QStringLiteral(": ")), QStringLiteral("Kopffusszeile"));
    s.ownsWork();
    const bool screen = OBJ == 0, paper = OBJ == 1;
    // Any other OBJ draws again with the block of the last call; without one, error 91.
    auto kf = [&]() -> draw2d::clsKOPFFUSS& {
        // The block is looked up at each use, not once at the start, because a step below replaces
        // it.
        return vb::object(block);
    };
    s.run({
        [&] {
            // Only the page's own surface is cleared; the printer's is left as it stands.
            if (screen)
                page.cls();
        },
        [&] {
            // This has to come before every step that calls kf(), or they would fill the previous
            // block or find none.
            if (screen || paper)
                block = std::make_unique<draw2d::clsKOPFFUSS>();
        },
        [&] {
            // On the screen the page is its own frame: it fills the main window's inner area.
            if (screen)
                kf().AUSGABEOBJEKT(page);
            else if (paper)
                kf().AUSGABEOBJEKT(host.printer().surface());
        },
        [&] { kf().setBEARBEITER(host.BEARBEITER()); },
        [&] { kf().setCOPYRIGHT(vb::version::kLegalCopyright); },
        [&] { kf().setEBOKFS(t.HBOKFS); },
        [&] { kf().setKENNZEICHNUNG(vb::Variant(t.KEN)); },
        [&] { kf().setDATUM(vb::Date()); },
        [&] { kf().setKOMMENTAR(t.KOM); },
        [&] { kf().setRANDABSTAND(15); },
        [&] {
            // The general 15 mm is set first and the named edge after it, so the screen page ends
            // with 7.5 mm at the top while the sides keep 15.
            if (screen)
                kf().setRANDABSTAND(QStringLiteral("oben"), 7.5f);
        },
        [&] {
            if (screen)
                kf().setRANDABSTAND(QStringLiteral("unten"), 7.5f);
        },
        [&] { kf().setSEITE(t.SEITE); },
        [&] { kf().setSEITENANZAHL(2); },
        [&] { kf().setPROGRAMMIERER(vb::version::kLegalTrademarks); },
        [&] { kf().setPROJEKT(host.PROJEKT()); },
        [&] { kf().setUEBERSCHRIFT(vb::version::kProductName); },
        [&] { kf().setUHRZEIT(vb::Now()); },
        [&] { kf().KOPFFUSSZEILE(); },
    });
}

} // namespace pages
