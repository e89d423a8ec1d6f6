#pragma once
// clsTABELLE: the table drawer. Draws a ruled table of marked-up texts in millimetres on a
// picture box or the printer, in up to three parts drawn by separate TABELLE calls on one
// object: the head (column titles, cells may span columns), the body (data rows; on a
// picture box with a scroll bar a window of rows) and the foot (e.g. column statistics).
// Then TITEL above the table and FUSSNOTE below it.
#include "draw2d/devicesettings.h"
#include "draw2d/markup.h"
#include "draw2d/scrollbar.h"
#include "platform/surface/surface.h"
#include "platform/vb/variant.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vb { class ErrorScope; }

namespace draw2d {

// The cell array of a table part, indexed (column, row) from 0. New cells are Empty.
class TABELLENDATEN {
public:
    TABELLENDATEN() = default;
    TABELLENDATEN(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Out of range raises error 9, as a subscript does.
    vb::Variant& operator()(int column, int row);
    const vb::Variant& operator()(int column, int row) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<vb::Variant> cells_;
};

class clsTABELLE {
public:
    // Where TABELLE draws a part.
    enum Position : int16_t { Kopf = 0, Rumpf = 1, Fuss = 2 };

    clsTABELLE() = default;
    ~clsTABELLE();
    clsTABELLE(const clsTABELLE&) = delete;
    clsTABELLE& operator=(const clsTABELLE&) = delete;

    // --- Device and scroll bar ---
    surface::OutputSurface* EOBJEKT() const { return device_; }
    // Binds any surface: probes its pixels per unit and sets the default font (Arial 8).
    void setEOBJEKT(surface::OutputSurface* device);
    TableScrollBar* EYBALKEN() const { return bar_; }
    void setEYBALKEN(TableScrollBar* bar) { bar_ = bar; }

    // --- Placement (mm) ---
    float EXDL() const { return exdl_; }
    void setEXDL(float v) { exdl_ = v; }
    float EYDO() const { return eydo_; }
    void setEYDO(float v) { eydo_ = v; }
    float ERO() const { return ero_; }
    void setERO(float v) { ero_ = v; }
    float ERU() const { return eru_; }
    void setERU(float v) { eru_ = v; }
    float ERL() const { return erl_; }
    void setERL(float v) { erl_ = v; }
    float ERZ() const { return erz_; }
    void setERZ(float v) { erz_ = v; }

    // --- Columns ---
    // Column widths. Setting them empties ELGIT and ELMW (one entry per column) and
    // ELGITLEER (one per boundary), so they are set afterwards.
    const std::optional<std::vector<float>>& ELSB() const { return elsb_; }
    void setELSB(std::vector<float> v);
    // Rule after column i: 0/Empty none, 1 one line, 2 a double line.
    const std::vector<vb::Variant>& ELGIT() const { return elgit_; }
    void setELGIT(std::vector<vb::Variant> v) { elgit_ = std::move(v); }
    // Head rows, from the top, that the rule after column i does not cross.
    const std::vector<vb::Variant>& ELGITLEER() const { return elgitleer_; }
    void setELGITLEER(std::vector<vb::Variant> v) { elgitleer_ = std::move(v); }
    // Alignment per column: 0 left, 1 centre, 2 right, 3 on the decimal separator.
    const std::vector<vb::Variant>& ELA() const { return ela_; }
    void setELA(std::vector<vb::Variant> v) { ela_ = std::move(v); }
    // Format pattern per column; "" plain text, "SYMBOL" marker cells.
    const std::vector<QString>& ELFORMAT() const { return elformat_; }
    void setELFORMAT(std::vector<QString> v) { elformat_ = std::move(v); }
    // 1: the body computes mean, deviation and coefficient of the column.
    const std::vector<vb::Variant>& ELMW() const { return elmw_; }
    void setELMW(std::vector<vb::Variant> v) { elmw_ = std::move(v); }

    // --- Rows ---
    float EZA() const { return eza_; }
    void setEZA(float v) { eza_ = v; }
    // Row height; 0 or less takes TextHeight("X") at the next TABELLE.
    float EZH() const { return ezh_; }
    void setEZH(float v) { ezh_ = v; }
    // First and last body row drawn (written by the body part).
    int16_t EEZ() const { return eez_; }
    void setEEZ(int16_t v) { eez_ = v; }
    int16_t ELZ() const { return elz_; }
    void setELZ(int16_t v) { elz_ = v; }

    float HOEHE() const { return kopfhoehe_ + rumpfhoehe_; }

    // --- Pen and font ---
    void LINIENEINSTELLUNGEN(PenArgs& args);
    void LINIENEINSTELLUNGEN(int16_t LINIENART = 0, float LINIENBREITE = 0, int32_t FARBE = 0);
    void SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART = QString(), int16_t SCHRIFTGROESSE = 0,
                              bool FETT = false, bool UNTERSTRICHEN = false, bool KURSIV = false,
                              int32_t FARBE = 0);

    // --- Drawing ---
    // Draws the head (Kopf, also any other value), body (Rumpf) or foot (Fuss) of the
    // table. The foot call writes the column statistics into X.
    void TABELLE(TABELLENDATEN& X, int16_t POSITION = Kopf);
    // Title: starts at the inner frame's left edge, its bottom ERZ + 1.5 above it.
    void TITEL(const vb::Variant& TXT);
    // Footnote: 1.5 right of the frame's edge, its top ERZ + 1.5 below the last part.
    void FUSSNOTE(const vb::Variant& TXT);

    // --- State kept between the calls ---
    float TABELLENBREITE() const { return tabellenbreite_; }
    float KOPFHOEHE() const { return kopfhoehe_; }
    float RUMPFHOEHE() const { return rumpfhoehe_; }
    float FUSSHOEHE() const { return fusshoehe_; }
    float XPIXELFAKTOR() const { return xPixel_; }
    float YPIXELFAKTOR() const { return yPixel_; }
    // Column statistics of the last body part: a Single or "-" per drawn column.
    const std::vector<vb::Variant>& MITTELWERTE() const { return mittel_; }
    const std::vector<vb::Variant>& STANDARDABWEICHUNGEN() const { return abweichung_; }
    const std::vector<vb::Variant>& VARIATIONSKOEFFIZIENTEN() const { return koeffizient_; }
    FontSlots& SCHRIFTTABELLE() { return slots_; }

    // --- Private members, reachable for tests ---
    // Marked-up text at (x, y) mm: ARX 0/1/2 starts, centres, ends the text at x; ARY 0/1/2
    // puts its top, middle, bottom at y.
    void TEXT(float x, float y, const vb::Variant& text, int16_t ARX, int16_t ARY);
    // Marker 0..7 centred at (x, y); any other code draws nothing.
    void MARKE(float x, float y, const vb::Variant& code);
    // Mean, sample standard deviation and variation coefficient of the values. A mean of
    // 0 gives the coefficient "-" (no division by zero).
    struct Statistik {
        float mean = 0, deviation = 0;
        vb::Variant coefficient;
    };
    static Statistik STATISTIK(const std::vector<float>& values);

private:
    surface::OutputSurface& device() const;
    void kopf(const TABELLENDATEN& X, int nsp, int nze, float p);
    void rumpf(const TABELLENDATEN& X, int nsp, int nze, float p);
    void fuss(TABELLENDATEN& X, int nsp, int nze, float p);
    void zeilenfenster(int nze, float p);
    void rahmen(float t, float h);
    void spaltenlinien(int nsp, const std::vector<float>& start, const std::vector<float>& length);
    void zelle(const QString& S, int column, float L, float w, float Y);
    // Where a body or foot cell's text goes in the device's current font: the x and the
    // alignment code of its TEXT call, the point that stays put when the font is smaller,
    // and the left and right end of the text.
    struct Zellentext {
        float x = 0;
        int16_t arx = 0;
        float anker = 0, links = 0, rechts = 0;
    };
    Zellentext zellentext(const QString& S, double ela, int column, float L, float w) const;
    // A smaller font in which the text fits between links and rechts at its anchor, set
    // on the device; false when no size makes it fit.
    bool kleinereSchrift(const QString& S, double ela, int column, float L, float w,
                         const Zellentext& t, float links, float rechts);
    // TEXT in the given font slots.
    void schreiben(FontSlots& schriften, float x, float y, const QString& text, int16_t ARX,
                   int16_t ARY);
    void statistiken(const TABELLENDATEN& X, int nsp);
    float rechteKante(int i) const; // x(i): right edge of column i

    vb::ErrorScope* scope_ = nullptr; // of the running TABELLE call

    surface::OutputSurface* device_ = nullptr;
    TableScrollBar* bar_ = nullptr;
    float exdl_ = 0, eydo_ = 0;
    float ero_ = 2.5f, eru_ = 2.5f, erl_ = 2.5f, erz_ = 1.5f;
    std::optional<std::vector<float>> elsb_;
    std::vector<vb::Variant> elgit_, elgitleer_, ela_, elmw_;
    std::vector<QString> elformat_;
    float eza_ = 1.0f, ezh_ = 0;
    int16_t eez_ = 0, elz_ = 0;

    float tabellenbreite_ = 0, kopfhoehe_ = 0, rumpfhoehe_ = 0, fusshoehe_ = 0;
    float xPixel_ = 0, yPixel_ = 0;
    std::vector<vb::Variant> mittel_, abweichung_, koeffizient_;
    FontSlots slots_;
};

} // namespace draw2d
