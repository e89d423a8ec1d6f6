#pragma once
// A page of the two-page report of the active input set: page 1 the input graphics page,
// page 2 the result page. The main window, the page chooser, the print command and the
// pages' own keys reach a page through this interface and the registry of loaded pages,
// never by the window's name.
#include <QWidget>
#include <cstdint>
#include <vector>

namespace surface {
class PictureBox;
}

namespace pages {

enum PageNumber : int { InputGraphicsPage = 1, ResultPage = 2 };

// One picture of a page: its number (the box's Tag and the IDOBJEKT of its G0 row) and
// its picture box.
struct Picture {
    int number = 0;
    surface::PictureBox* box = nullptr;
};

class Page {
public:
    virtual ~Page() = default;

    virtual int pageNumber() const = 0;
    // The page window: what the main window shows, hides and unloads.
    virtual QWidget* window() = 0;

    // Prints the page on one A4-landscape sheet of the program's printer and redraws it
    // on the screen. Reports its own errors.
    virtual void DRUCKEN() = 0;
    // Applies the page options (header/footer, page numbering, page and picture colours)
    // and redraws the page. Errors go to the caller.
    virtual void KONTEXT(bool& HBOKF, bool& HBOKFS, int32_t& FARBEMDI, int32_t& FARBEPIC) = 0;

    // The options as the page holds them (presets of the page options dialog).
    virtual bool HBOKF() const = 0;
    virtual bool HBOKFS() const = 0;
    virtual int32_t backColor() const = 0;        // the page's colour
    virtual int32_t pictureBackColor() const = 0; // the first picture box's colour

    // The picture boxes in the page's control order.
    virtual std::vector<Picture> pictures() const = 0;

    // Draws again on the screen every picture that shows the set's drawing options (E4: load
    // scales and layer switches), after another page or a command stored them; its screen
    // then shows what its print would. A page that shows none does nothing.
    virtual void redrawDrawingOptions() {}
};

} // namespace pages
