/*
 * Builds a small form with a live grid and hands the editor the widgets it works on, so that a
 * test can drive the editor without the real input form. A test makes one Host, then either calls
 * beam() or plate() for a ready column layout or sets the editor's lists itself, and reads the
 * cells back through g() or column(). The widgets made with new are children of form, which
 * deletes them. editor is declared last and so destroyed first, while the widgets it was given
 * still exist.
 */
#pragma once
// A host form for the grid editor: a grid with its text box, combo box and header picture
// in one container, shown offscreen, the editor bound in the input form's order.
#include "input/clsflx.h"
#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/vb/locale.h"

#include <QWidget>
#include <memory>

namespace flxtest {

struct Host {
    QWidget form;
    grid::GridWidget* flx;
    grid::TextOverlay* txt;
    grid::ComboOverlay* cbo;
    surface::PictureBox* pic;
    input::clsFLX editor;

    // cols: columns of the grid before binding; widthPx, heightPx: the grid's size.
    explicit Host(int cols = 4, int widthPx = 400, int heightPx = 200, const store::Session& session = {})
        : editor(session)
    {
        form.resize(widthPx + 40, heightPx + 40);
        flx = new grid::GridWidget(&form);
        flx->setGeometry(10, 10, widthPx, heightPx);
        txt = new grid::TextOverlay(&form);
        cbo = new grid::ComboOverlay(&form);
        pic = new surface::PictureBox(&form);
        form.show();
        // The model gets its columns before EFLX hands over the grid, so the editor is bound to a
        // grid that already has its final column count.
        flx->model().setCols(cols);
        editor.EFLX(flx);
        editor.ETXT(txt);
        editor.EPIC(pic);
        editor.ECBO(cbo);
    }

    grid::GridModel& g() { return flx->model(); }

    QStringList column(int c)
    {
        // Starts below the fixed rows, so headings are left out; a grid without data rows gives an
        // empty list.
        QStringList out;
        for (int r = g().fixedRows(); r < g().rows(); ++r)
            out << g().textMatrix(r, c);
        return out;
    }

    // The input form's beam and plate layouts.
    void beam()
    {
        // Four widths and headings, matching the four columns Host makes by default.
        editor.ELSB({12.5, int16_t(15), int16_t(15), int16_t(15)});
        editor.ELST1({"Lfd.", "x", "P", "M{t,1}x"});
        editor.ELST2({"Nr.", "[m]", "[kN]", "[kNm]"});
        editor.ELSTTT({"Lfd. Nr. der Einwirkung", "x-Koordinate [m]", "vertikale Belastung P [kN]",
                       "Moment M [kNm] um die x-Achse"});
        editor.ELSTYP({int16_t(1), int16_t(0), int16_t(0), int16_t(0), int16_t(0)});
        editor.ELFORMAT({"#0", "#0.00", "#0.00", "#0.00", "#0.00"});
        editor.ELA({int16_t(1), int16_t(2), int16_t(2), int16_t(2), int16_t(2)});
        editor.SCHRIFTEINSTELLUNGEN("", 11, false, false, false, 0);
        editor.BESCHRIFTEN();
    }

    void plate()
    {
        const int16_t w = 15;
        // Six widths and headings, while Host makes four columns unless cols says otherwise.
        editor.ELSB({12.5, w, w, w, w, w});
        editor.ELST1({"Lfd.", "x", "y", "P", "M{t,1}x", "M{t,1}y"});
        editor.ELST2({"Nr.", "[m]", "[m]", "[kN]", "[kNm]", "[kNm]"});
        editor.ELSTTT({"Lfd. Nr. der Einwirkung", "x-Koordinate [m]", "y-Koordinate [m]",
                       "vertikale Belastung P [kN]", "Moment M [kNm] um die x-Achse",
                       "Moment M [kNm] um die y-Achse"});
        const int16_t z = 0;
        editor.ELSTYP({int16_t(1), z, z, z, z, z, z});
        editor.ELFORMAT({"#0", "#0.00", "#0.00", "#0.00", "#0.00", "#0.00", "#0.00"});
        editor.ELA({int16_t(1), int16_t(2), int16_t(2), int16_t(2), int16_t(2), int16_t(2), int16_t(2)});
        editor.SCHRIFTEINSTELLUNGEN("", 11, false, false, false, 0);
        editor.BESCHRIFTEN();
    }
};

} // namespace flxtest
