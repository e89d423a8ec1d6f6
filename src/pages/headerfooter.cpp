#include "pages/headerfooter.h"

#include "draw2d/kopffuss.h"
#include "pages/host.h"
#include "pages/printer.h"
#include "platform/errorscope.h"
#include "platform/surface/surface.h"
#include "platform/version.h"
#include "platform/vb/runtime.h"

namespace pages {

void KOPFFUSSAUSGABE(int16_t OBJ, surface::OutputSurface& page, PageHost& host,
                     std::unique_ptr<draw2d::clsKOPFFUSS>& block, const HeaderFooterText& t)
{
    vb::ErrorScope s(QStringLiteral("Laufzeit-Fehler: "), QStringLiteral("Kopffusszeile"));
    const bool screen = OBJ == 0, paper = OBJ == 1;
    s.run({
        [&] {
            if (screen)
                page.cls();
        },
        [&] {
            if (screen || paper)
                block = std::make_unique<draw2d::clsKOPFFUSS>();
        },
        [&] {
            // On the screen the page is its own frame: it fills the main window's inner area.
            if (screen)
                block->AUSGABEOBJEKT(page);
            else if (paper)
                block->AUSGABEOBJEKT(host.printer().surface());
        },
        [&] { block->setBEARBEITER(host.BEARBEITER()); },
        [&] { block->setCOPYRIGHT(version::kLegalCopyright); },
        [&] { block->setEBOKFS(t.HBOKFS); },
        [&] { block->setKENNZEICHNUNG(vb::Variant(t.KEN)); },
        [&] { block->setDATUM(vb::Date()); },
        [&] { block->setKOMMENTAR(t.KOM); },
        [&] { block->setRANDABSTAND(15); },
        [&] {
            if (screen)
                block->setRANDABSTAND(QStringLiteral("oben"), 7.5f);
        },
        [&] {
            if (screen)
                block->setRANDABSTAND(QStringLiteral("unten"), 7.5f);
        },
        [&] { block->setSEITE(t.SEITE); },
        [&] { block->setSEITENANZAHL(2); },
        [&] { block->setPROGRAMMIERER(version::kLegalTrademarks); },
        [&] { block->setPROJEKT(host.PROJEKT()); },
        [&] { block->setUEBERSCHRIFT(version::kProductName); },
        [&] { block->setUHRZEIT(vb::Now()); },
        [&] { block->KOPFFUSSZEILE(); },
    });
}

} // namespace pages
