#pragma once
// clsGRAFIK: the 2D drawing object. One instance draws one diagram picture in millimetres
// on a picture box or the printer: its drawing window, pen and font settings, marked-up
// text, the world transforms, clipped lines and arrowheads, the axis scaling with its
// axes and stored overlays, point series and clipped arcs.
#include "draw2d/devicesettings.h"
#include "draw2d/geometry.h"
#include "draw2d/markup.h"
#include "platform/surface/surface.h"
#include "store/session.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class QScrollBar;
namespace vb { class ErrorScope; }

namespace draw2d {

// A data argument of SKALEN: omitted, an array of Single, or an array of another type
// (which SKALEN refuses with its "Datenfehler" box).
class ScaleData {
public:
    ScaleData() = default; // omitted: counts as the one value 0
    ScaleData(std::vector<float> v) : v_(std::move(v)) {}
    ScaleData(std::vector<double> v) : v_(std::move(v)) {}
    ScaleData(std::vector<int16_t> v) : v_(std::move(v)) {}
    bool omitted() const { return v_.index() == 0; }
    const std::vector<float>* singles() const { return std::get_if<std::vector<float>>(&v_); }

private:
    std::variant<std::monostate, std::vector<float>, std::vector<double>, std::vector<int16_t>> v_;
};

// The element at index -1 of a series: the base of the step styles, never drawn itself.
struct ReferencePoint {
    float X = 0, Y = 0;
};

class clsGRAFIK {
public:
    // Starts on the session's active input set: EID is the ID of the first E1 row with AKT
    // true on its working copy (0 when there is none, or when no working copy is open). An
    // error of the query goes to the code that creates the object.
    explicit clsGRAFIK(const store::Session& session);
    ~clsGRAFIK();
    clsGRAFIK(const clsGRAFIK&) = delete;
    clsGRAFIK& operator=(const clsGRAFIK&) = delete;

    // --- Drawing window and accessor properties ---
    int32_t EID() const { return eid_; }
    void setEID(int32_t v) { eid_ = v; } // any ID of E1 (32 bits)
    int16_t EIDOBJEKT() const { return eidObjekt_; }
    void setEIDOBJEKT(int16_t v) { eidObjekt_ = v; }

    surface::OutputSurface* EOBJEKT() const { return device_; }
    // Binds the device: measures pixels per unit, takes the picture size from the device
    // (resetting both axes' tables) and sets the default font (Arial 8, black).
    void setEOBJEKT(surface::OutputSurface* device);

    QScrollBar* EXBALKEN() const { return xBalken_; }
    void setEXBALKEN(QScrollBar* b) { xBalken_ = b; }
    QScrollBar* EYBALKEN() const { return yBalken_; }
    void setEYBALKEN(QScrollBar* b) { yBalken_ = b; }

    float EXDL() const { return d_.EXDL; }
    void setEXDL(float v) { d_.EXDL = v; }
    float EYDO() const { return d_.EYDO; }
    void setEYDO(float v) { d_.EYDO = v; }
    float ELX() const { return d_.ELX; }
    void setELX(float v); // also resets the x axis tables
    float ELY() const { return d_.ELY; }
    void setELY(float v); // also resets the y axis tables

    int16_t EAXEX() const { return eaxex_; }
    void setEAXEX(int16_t v) { eaxex_ = v; }
    int16_t EAXEY() const { return eaxey_; }
    void setEAXEY(int16_t v) { eaxey_ = v; }
    int16_t ESKTX() const { return esktx_; }
    void setESKTX(int16_t v) { esktx_ = v; }
    int16_t ESKTY() const { return eskty_; }
    void setESKTY(int16_t v) { eskty_ = v; }
    bool EBOXMIN() const { return boxmin_; }
    void setEBOXMIN(bool v) { boxmin_ = v; }
    bool EBOXMAX() const { return boxmax_; }
    void setEBOXMAX(bool v) { boxmax_ = v; }
    bool EBOYMIN() const { return boymin_; }
    void setEBOYMIN(bool v) { boymin_ = v; }
    bool EBOYMAX() const { return boymax_; }
    void setEBOYMAX(bool v) { boymax_ = v; }

    // Axis tables (get returns a copy). Setting the grid table also sets the label table.
    const geo::AxisTables& xTables() const { return xt_; }
    const geo::AxisTables& yTables() const { return yt_; }
    std::vector<double> ELXMIN() const { return xt_.MIN; }
    void setELXMIN(std::vector<double> v) { xt_.MIN = std::move(v); }
    std::vector<double> ELXDIFF() const { return xt_.DIFF; }
    void setELXDIFF(std::vector<double> v) { xt_.DIFF = std::move(v); }
    std::vector<double> ELXIT() const { return xt_.IT; }
    void setELXIT(std::vector<double> v) { xt_.IT = std::move(v); }
    std::vector<double> ELXGIT() const { return xt_.GIT; }
    void setELXGIT(std::vector<double> v) { xt_.GIT = v; xt_.ZL = std::move(v); }
    std::vector<double> ELXZL() const { return xt_.ZL; }
    void setELXZL(std::vector<double> v) { xt_.ZL = std::move(v); }
    std::vector<double> ELYMIN() const { return yt_.MIN; }
    void setELYMIN(std::vector<double> v) { yt_.MIN = std::move(v); }
    std::vector<double> ELYDIFF() const { return yt_.DIFF; }
    void setELYDIFF(std::vector<double> v) { yt_.DIFF = std::move(v); }
    std::vector<double> ELYIT() const { return yt_.IT; }
    void setELYIT(std::vector<double> v) { yt_.IT = std::move(v); }
    std::vector<double> ELYGIT() const { return yt_.GIT; }
    void setELYGIT(std::vector<double> v) { yt_.GIT = v; yt_.ZL = std::move(v); }
    std::vector<double> ELYZL() const { return yt_.ZL; }
    void setELYZL(std::vector<double> v) { yt_.ZL = std::move(v); }

    const QString& ETEXTX() const { return etextx_; }
    void setETEXTX(const QString& v) { etextx_ = v; }
    const QString& ETEXTY() const { return etexty_; }
    void setETEXTY(const QString& v) { etexty_ = v; }
    const QString& ESKZX() const { return eskzx_; }
    void setESKZX(const QString& v) { eskzx_ = v; }
    const QString& ESKZY() const { return eskzy_; }
    void setESKZY(const QString& v) { eskzy_ = v; }
    // Axis coupling: rounded to a whole number (halves to even); outside 16 bits raises 6.
    float EXYIT() const { return exyitStored_; }
    void setEXYIT(float v);
    int16_t EPTYP() const { return eptyp_; }
    void setEPTYP(int16_t v) { eptyp_ = v; }

    // The picture settings and scroll offsets (filled by the scaling; the transforms read them).
    Diagram& diagram() { return d_; }
    const Diagram& diagram() const { return d_; }
    float XPIXELFAKTOR() const { return xPixel_; }
    float YPIXELFAKTOR() const { return yPixel_; }
    FontSlots& SCHRIFTTABELLE() { return slots_; }

    // --- Pen and font ---
    using PenArgs = draw2d::PenArgs;
    // Sets the pen; writes the width in pixels and the colour back into the arguments.
    void LINIENEINSTELLUNGEN(PenArgs& args);
    void LINIENEINSTELLUNGEN(int16_t LINIENART = 0, float LINIENBREITE = 0, int32_t FARBE = 0);
    // Sets the device font and colour and rebuilds font slots 1..5.
    void SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART = QString(), int16_t SCHRIFTGROESSE = 0,
                              bool FETT = false, bool UNTERSTRICHEN = false, bool KURSIV = false,
                              int32_t FARBE = 0);

    // --- Text ---
    // Prints one line of marked-up text: KO 1 world point, 2 mm from the picture's corner
    // (with scroll offsets), other device mm; AL degrees; ARX/ARY 0 start/top, 1 middle,
    // 2 end/bottom. Drawn only when it fits the diagram area (KO 1) or the picture, each
    // widened by 1 mm. A number with an exponent is rewritten into the caller's text.
    void TEXT(float X, float Y, QString& text, int16_t KO = 0, int16_t AL = 0, int16_t ARX = 0,
              int16_t ARY = 0);
    void TEXT(float X, float Y, const QString& text, int16_t KO = 0, int16_t AL = 0,
              int16_t ARX = 0, int16_t ARY = 0);

    // --- Transforms, lines, arrowheads ---
    void KOORDTRANS(float& X, float& Y, float& XP, float& YP);
    void KOORDTRANSINV(float XP, float YP, float& X, float& Y, int16_t SKTX = 0, int16_t SKTY = 0);
    void LINIE(float XP1, float YP1, float XP2, float YP2, std::optional<int32_t> FB = {},
               int16_t BOSK = 0);
    void PFEIL(float XP1, float YP1, float XP2, float YP2);

    // --- Axis scaling, point series, arcs ---
    // Loads the picture's G0 row, divides the axes from the data and the axis tables, writes
    // the bounds taken from the data and computed scales back, and (NR other than 1 and 2)
    // sets the scroll offsets, draws axes, ticks, grid, labels and titles and the picture's
    // stored texts, polylines and arcs. Leaves the font Arial 8 black and a 1 px black pen.
    void SKALEN(int16_t NR = 0, const ScaleData& X = {}, const ScaleData& Y = {});
    // One series of world points in the style EPTYP, clipped to the diagram area, then its
    // symbols (PSIT, PSTYP), numbers (PNR), label (TEXT at LAGETEXT) and arrowheads
    // (LAGEPFEIL). Works on its own copy of the points (logarithms on a log axis). FARBEN
    // draws in the colour of PSTYP; BOL masks the segments of style 0 (1 = drawn); REF is
    // the base point of the step styles.
    void POLYGON(const std::vector<float>& X, const std::vector<float>& Y, int16_t PSIT = 0,
                 int16_t PSTYP = 0, int16_t PNR = 0, const QString& TEXT = QString(),
                 int16_t LAGETEXT = 0, int16_t LAGEPFEIL = 0, bool FARBEN = false,
                 const std::optional<std::vector<double>>& BOL = std::nullopt,
                 const std::optional<ReferencePoint>& REF = std::nullopt);
    // Circle or arc from AL1 to AL2 (radians; AL2 0 = full circle) around (XM, YM), the part
    // inside the frame; end marks by LAGEPFEIL 1..5. BOKREISP draws chords of 10 degrees.
    // KO 1 world values (diagram frame), 0 device mm, 2 mm in the picture (picture frame),
    // other values nothing. Returns AL2 as used (0 becomes 2 pi).
    float KREIS(float XM, float YM, float R, float AL1 = 0, float AL2 = 0, int16_t LAGEPFEIL = 0,
                bool BOKREISP = false, double KO = 1);
    // The colour that FARBEN last chose (empty until then).
    std::optional<int32_t> SERIENFARBE() const { return serienfarbe_; }
    // The axis division of the last SKALEN call, per axis (empty for an axis not divided).
    const geo::AxisDivision& xDivision() const { return xdiv_; }
    const geo::AxisDivision& yDivision() const { return ydiv_; }

    // --- Site and load symbols (all clipped to the diagram area) ---
    // Ground hatching from world point (X1, Y1) along direction BE (degrees): ANS repeats of
    // six strokes of length H1 (world units, mm when KO = 2), each a two-point POLYGON.
    void GELAENDESCHRAFFUR(float X1, float Y1, float H1, int16_t ANS, float BE, int16_t KO = 0);
    // Level triangle with its tip at world (X, Y), height DH in y world units (converted to mm
    // in place), turned by RIWI degrees; GW 1 adds the water-level lines; VOLL 1 fills the
    // right, 2 the left, 3 both halves with fan lines.
    void KOTENDREIECK(float X, float Y, float& DH, float RIWI, int16_t GW, int16_t VOLL);
    // A trapezoidal load on the line X(0..1), Y(0..1) (world) drawn as IT + 1 arrows in two
    // layers; P(end, component): 0/1 vertical/horizontal of the first layer, 2/3 of the
    // second. The load scale MSP of the picture's G0 row (units per mm) is chosen on first
    // use, so the largest end load is 15 mm long; loads all 0 draw the base line only.
    using Lasten = std::vector<std::vector<float>>;
    void LASTFLAECHEN(const std::vector<float>& X, const std::vector<float>& Y, const Lasten& P,
                      int16_t IT);
    // A member (world end points) in green with, when SY = 1, a double arrow SHHH mm long at
    // its middle: TYP 1 across the member, 2 or 3 beside and along it.
    void SCHNITTKRAFT(float X1, float Y1, float X2, float Y2, float SHHH, int16_t TYP, int16_t SY);

    // --- Private members, reachable for the drawing code of the class's other parts ---
    float LININT(float X1, float X2, float X, float Y1, float Y2) { return geo::LININT(X1, X2, X, Y1, Y2); }
    float MINIMUM(float A, float B) { return geo::MINIMUM(A, B); }
    float WINKEL(float X1, float Y1, float X2, float Y2) { return geo::WINKEL(X1, Y1, X2, Y2); }
    float LOG10(float x) { return geo::LOG10(x); }
    void DREHTEXT(const QString& segment, int16_t angle, float x, float y, uint8_t size,
                  const QString& fontName);
    void ACHSTEILUNG(int16_t NR, bool BOMIN, bool BOMAX, int16_t SKT, const std::vector<float>& X,
                     float& MIN, float& MAX, geo::AxisDivision& out, const geo::AxisTables& tables)
    {
        geo::ACHSTEILUNG(NR, BOMIN, BOMAX, SKT, X, MIN, MAX, out, tables);
    }
    void MASSSTAB();

private:
    surface::OutputSurface& device() const;
    // Strictly inside the diagram area (a point on an edge is outside).
    bool insideDiagram(float XP, float YP) const;
    // SKALEN's stages after the settings are fixed.
    void scrollBars(vb::ErrorScope& scope);
    void axes(vb::ErrorScope& scope);
    void overlayTexts(vb::ErrorScope& scope);
    void overlayPolylines(vb::ErrorScope& scope);
    void overlayArcs(vb::ErrorScope& scope);
    void decorate(const std::vector<float>& XP, const std::vector<float>& YP, int16_t PSIT,
                  int16_t PSTYP, int16_t PNR, const QString& TEXT, int16_t LAGETEXT,
                  int16_t LAGEPFEIL, vb::ErrorScope& scope);

    store::Session session_; // for the accessors of the drawing tables
    surface::OutputSurface* device_ = nullptr;
    QScrollBar* xBalken_ = nullptr;
    QScrollBar* yBalken_ = nullptr;
    int32_t eid_ = 0;
    int16_t eidObjekt_ = 11;
    Diagram d_;
    float xPixel_ = 0, yPixel_ = 0;
    int16_t eaxex_ = 1, eaxey_ = 1;
    int16_t esktx_ = 0, eskty_ = 0;
    bool boxmin_ = false, boxmax_ = false, boymin_ = false, boymax_ = false;
    geo::AxisTables xt_, yt_;
    QString etextx_, etexty_;
    QString eskzx_ = QStringLiteral("####0");
    QString eskzy_ = QStringLiteral("####0");
    int16_t exyitStored_ = 0;
    int16_t eptyp_ = 0;
    FontSlots slots_;
    std::optional<int32_t> serienfarbe_;
    geo::AxisDivision xdiv_, ydiv_;
};

} // namespace draw2d
