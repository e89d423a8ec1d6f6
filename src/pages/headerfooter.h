#pragma once
#include "platform/vb/handle.h"
// The header and footer of a report page: the block of the page's set, page n of 2.
#include <QString>
#include <cstdint>
#include <memory>

namespace draw2d { class clsKOPFFUSS; }
namespace surface { class OutputSurface; }

namespace pages {

class PageHost;

struct HeaderFooterText {
    QString KEN, KOM;   // the input set's identifier and comment
    bool HBOKFS = true; // page numbering
    int16_t SEITE = 1;  // this page's number of the two
};

// KOPFFUSSAUSGABE of a page: OBJ 0 clears the page's own surface and draws on it (the page
// is its own frame, 7.5 mm top and bottom margins), 1 draws on the host's printer; both
// with a new block, kept in `block`. Reports its errors in the box "Kopffusszeile".
void KOPFFUSSAUSGABE(int16_t OBJ, surface::OutputSurface& page, PageHost& host,
                     vb::Handle<draw2d::clsKOPFFUSS>& block, const HeaderFooterText& t);

} // namespace pages
