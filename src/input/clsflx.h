#pragma once
// The grid table editor: turns one grid into an editable table. The grid never edits a
// cell itself; a text box or a combo box supplied by the host lies over the current cell,
// and a header picture over the header row carries two marked-up header lines per column.
// For every grid column the editor keeps a descriptor (width, headers, tooltip, type,
// list, format, alignment, limits) as parallel arrays indexed by the column.
//
// Column types (ELSTYP): 0 value, 1..3 index levels (numbered, fixed columns), 4 date,
// 5 time, 6 elapsed time, 7 list.
//
// The overlays and the header picture are placed in the grid's parent, by the grid's Left
// and Top there: a host gives them the grid's parent.
//
// Widths (ELSB) are millimetres: an Integer or Single width is turned into twips in single
// precision, any other number in double precision (15 -> 850, 12.5 as Double -> 709).
#include "draw2d/markup.h"
#include "input/flxvalue.h"
#include "platform/surface/surface.h"
#include "store/session.h"
#include "platform/vb/handle.h"

#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace grid {
class GridWidget;
class GridModel;
class TextOverlay;
class ComboOverlay;
}
namespace surface {
class PictureBox;
}

namespace input {

struct ImportSettings;

class clsFLX {
public:
    // The session's presets connection serves the measurement-file import; an editor
    // without a session imports nothing.
    clsFLX();
    explicit clsFLX(const store::Session& session);
    ~clsFLX();
    clsFLX(const clsFLX&) = delete;
    clsFLX& operator=(const clsFLX&) = delete;

    // Bound controls.
    grid::GridWidget* EFLX() const { return flx_; }
    void EFLX(grid::GridWidget* grid);
    clsFLX* EFLXK(); // creates an empty editor when none is bound
    void EFLXK(clsFLX* coupled);
    grid::TextOverlay* ETXT() const { return txt_; }
    void ETXT(grid::TextOverlay* txt);
    grid::ComboOverlay* ECBO() const { return cbo_; }
    void ECBO(grid::ComboOverlay* cbo);
    surface::PictureBox* EPIC() const { return pic_; }
    void EPIC(surface::PictureBox* pic);

    // Descriptor fields.
    const FlxValue& ELSB() const { return lsb_; }
    void ELSB(const FlxValue& widths);
    const FlxValue& ELST1() const { return lst1_; }
    void ELST1(const FlxValue& v);
    const FlxValue& ELST2() const { return lst2_; }
    void ELST2(const FlxValue& v);
    const FlxValue& ELSTTT() const { return lsttt_; }
    void ELSTTT(const FlxValue& v);
    const FlxValue& ELSTYP() const { return lstyp_; }
    void ELSTYP(const FlxValue& v);
    FlxValue ELCBO(int INDEX) const;
    void ELCBO(int INDEX, const FlxValue& items);
    const FlxValue& ELFORMAT() const { return lformat_; }
    void ELFORMAT(const FlxValue& v);
    const FlxValue& ELA() const { return la_; }
    void ELA(const FlxValue& v);
    const FlxValue& ELMIN() const { return lmin_; }
    void ELMIN(const FlxValue& v);
    const FlxValue& ELMAX() const { return lmax_; }
    void ELMAX(const FlxValue& v);
    const FlxValue& ELINDEXMIN() const { return lindexmin_; }
    void ELINDEXMIN(const FlxValue& v);
    const FlxValue& ELINDEXMAX() const { return lindexmax_; }
    void ELINDEXMAX(const FlxValue& v);
    const FlxValue& ELSELEK() const { return lselek_; }
    void ELSELEK(const FlxValue& v);

    // Reads the text of grid cell (SPALTENR, ZEILENR); assigning writes element
    // (SPALTENR, ZEILENR) of the matrix there. The first index is the grid row.
    QString EMATRIX(int SPALTENR, int ZEILENR) const;
    void EMATRIX(int SPALTENR, int ZEILENR, const VariantMatrix& m);

    bool EBOH() const { return boh_; }
    void EBOH(bool v);
    int16_t EDET() const { return det_; }
    void EDET(int16_t v);
    int16_t ESNR() const { return snr_; }
    int16_t EZNR() const { return znr_; }

    // Rewrites the index columns of every data row (errors go to the caller).
    void NUMMERIEREN();
    // Grid font and colour, header row height, overlay fonts, font slots 1..5.
    void SCHRIFTEINSTELLUNGEN(QString SCHRIFTART = QString(), int16_t SCHRIFTGROESSE = 0,
                              bool FETT = false, bool UNTERSTRICHEN = false, bool KURSIV = false,
                              int32_t FARBE = 0);
    // Redraws the two-line headers in the header picture (errors go to the caller).
    void BESCHRIFTEN();
    // 0 or a key code >= 33: open an overlay; 13 append on Enter; -1 copy; -2 fill handle.
    void BEARBEITEN(int16_t BOB = 0, float X = 0.0f);
    // 13 or 0: commit the open overlay; -1 paste; -2 fill.
    void EINFUEGEN(int16_t BOE = 0);
    void ZEILEEINFUEGEN();
    void ZEILEENTFERNEN();
    void TOOLTIP(float X, float Y);

    // Renumbers, applies every column's format to its cells and fills the elapsed-time
    // column (type 6) from the date and time columns by EDET: -1 against the row before,
    // 0 against row 1, c > 0 against the last row of the group before (group column c).
    void AKTUALISIEREN();
    // Thins out a range of rows asked from the user: keeps the rows whose number is a
    // multiple of the step, then refreshes.
    void ZEILENFILTER();
    // Fills the grid from the measurement file DATEI, laid out as the presets'
    // configuration AKVK describes; the fields go into the columns whose ELSELEK names
    // them. True when the file was read to its end and the values were cleaned up.
    bool IMPORTIEREN(const QString& AKVK, const QString& DATEI);

    // The font slots of the header markup (slot 0 set at each header line).
    const draw2d::FontSlots& SCHRIFTTABELLE() const { return slots_; }

    // Index state, for those who check the layout: the last column of type k (1..5).
    int16_t lastColumnOfType(int k) const { return last_[size_t(k)]; }

private:
    store::Session session_;
    grid::GridModel& grid() const;   // raises 91 when no grid is bound
    void openOverlay(int16_t BOB);
    void commit();
    void appendOnEnter();
    void copy();
    void paste();
    void armFillHandle(float X);
    void fill();
    bool WERTPRUEFUNG(QString TXT, float MIN, float MAX, bool integer, bool date,
                      const QString& TITLE);
    // A cell's text in column c's pattern.
    QString formatted(int c, const QString& t, const QString& pattern) const;
    void TEXTAUSGABE(float X, float Y, const vb::Variant& TEXT, int ARX, int ARY);
    // The clean-up of the rows an import wrote, from firstRow down; raises where a factor
    // meets a text that is no number.
    void cleanUpImport(const ImportSettings& settings, int firstRow);
    double gridLeft() const;
    double gridTop() const;

    QPointer<grid::GridWidget> flx_;
    clsFLX* flxk_ = nullptr;
    vb::Handle<clsFLX> ownFlxk_;
    QPointer<grid::TextOverlay> txt_;
    QPointer<grid::ComboOverlay> cbo_;
    QPointer<surface::PictureBox> pic_;

    FlxValue lsb_, lst1_, lst2_, lsttt_, lstyp_, lformat_, la_, lmin_, lmax_;
    std::vector<FlxValue> lcbo_;
    FlxValue lindexmin_, lindexmax_, lselek_;
    bool boh_ = false;
    int16_t det_ = 0;
    int16_t snr_ = 0, znr_ = 0;

    // Index state: last column of each type 1..5 (element 0 unused), start values of the
    // three levels, wrap values of levels 2 and 3, running counters.
    std::array<int16_t, 6> last_{};
    int16_t s1_ = 0, s2_ = 0, s3_ = 0, m2_ = 0, m3_ = 0;
    int16_t c1_ = 0, c2_ = 0, c3_ = 0;

    draw2d::FontSlots slots_;
};

} // namespace input
