#pragma once
// cls3DGRAFIK: the 3D drawing object of a plate. One instance draws one picture in
// millimetres on a picture box or the printer: an axonometric view of a data box, or its
// plan, elevation and side view, with axes, marked-up text, polylines, moment symbols,
// arcs and regression-plane blocks. Member names and parameter order follow clsGRAFIK
// where both do the same job, so that a page can drive either.
#include "draw2d/devicesettings.h"
#include "draw2d/geometry.h"
#include "draw2d/markup.h"
#include "draw3d/blocks.h"
#include "draw3d/view.h"
#include "platform/surface/surface.h"
#include "store/session.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace vb { class ErrorScope; }
namespace store { class clsDATEN; }

namespace draw3d {

// How the end values and the title of an axonometric axis are written: along the
// reference axis (angle in degrees), on the side away from the box.
struct TextPlacement {
    int16_t AL = 0, ARX = 0, ARY = 0;
};
TextPlacement axisTextPlacement(int16_t reference, int16_t own);

class cls3DGRAFIK {
public:
    // Starts on the session's active input set: EID is the ID of the first E1 row with AKT
    // true on its working copy (0 when there is none or no working copy is open). An error
    // of the query goes to the code that creates the object.
    explicit cls3DGRAFIK(const store::Session& session);
    ~cls3DGRAFIK();
    cls3DGRAFIK(const cls3DGRAFIK&) = delete;
    cls3DGRAFIK& operator=(const cls3DGRAFIK&) = delete;

    // --- The 39 properties ---
    int32_t EID() const { return eid_; }
    void setEID(int32_t v) { eid_ = v; } // any ID of E1 (32 bits)
    int16_t EIDOBJEKT() const { return eidObjekt_; }
    void setEIDOBJEKT(int16_t v) { eidObjekt_ = v; }
    surface::OutputSurface* EOBJEKT() const { return device_; }
    // Binds any device: measures its pixels per unit, takes ELX and ELY from its size and
    // sets the default font (Arial 8, plain, black). Errors go to the caller.
    void setEOBJEKT(surface::OutputSurface* device);
    float EXDL() const { return EXDL_; }
    void setEXDL(float v) { EXDL_ = v; }
    float EYDO() const { return EYDO_; }
    void setEYDO(float v) { EYDO_ = v; }
    float ELX() const { return ELX_; }
    void setELX(float v) { ELX_ = v; }
    float ELY() const { return ELY_; }
    void setELY(float v) { ELY_ = v; }
    int16_t ETYP3D() const { return etyp3d_; }
    void setETYP3D(int16_t v) { etyp3d_ = v; }
    int16_t EABSTAND() const { return eabstand_; }
    void setEABSTAND(int16_t v) { eabstand_ = v; }
    bool EBOXMIN() const { return x_.BOMIN; }
    void setEBOXMIN(bool v) { x_.BOMIN = v; }
    bool EBOXMAX() const { return x_.BOMAX; }
    void setEBOXMAX(bool v) { x_.BOMAX = v; }
    bool EBOYMIN() const { return y_.BOMIN; }
    void setEBOYMIN(bool v) { y_.BOMIN = v; }
    bool EBOYMAX() const { return y_.BOMAX; }
    void setEBOYMAX(bool v) { y_.BOMAX = v; }
    bool EBOZMIN() const { return z_.BOMIN; }
    void setEBOZMIN(bool v) { z_.BOMIN = v; }
    bool EBOZMAX() const { return z_.BOMAX; }
    void setEBOZMAX(bool v) { z_.BOMAX = v; }
    int16_t ESKTX() const { return x_.SKT; }
    void setESKTX(int16_t v) { x_.SKT = v; }
    int16_t ESKTY() const { return y_.SKT; }
    void setESKTY(int16_t v) { y_.SKT = v; }
    int16_t ESKTZ() const { return z_.SKT; }
    void setESKTZ(int16_t v) { z_.SKT = v; }

    // Axis tables. Storing a grid-step table also stores it as the label-step table.
    std::vector<double> ELXMIN() const { return x_.tables.MIN; }
    void setELXMIN(std::vector<double> v) { x_.tables.MIN = std::move(v); }
    std::vector<double> ELYMIN() const { return y_.tables.MIN; }
    void setELYMIN(std::vector<double> v) { y_.tables.MIN = std::move(v); }
    std::vector<double> ELZMIN() const { return z_.tables.MIN; }
    void setELZMIN(std::vector<double> v) { z_.tables.MIN = std::move(v); }
    std::vector<double> ELXDIFF() const { return x_.tables.DIFF; }
    void setELXDIFF(std::vector<double> v) { x_.tables.DIFF = std::move(v); }
    std::vector<double> ELYDIFF() const { return y_.tables.DIFF; }
    void setELYDIFF(std::vector<double> v) { y_.tables.DIFF = std::move(v); }
    std::vector<double> ELZDIFF() const { return z_.tables.DIFF; }
    void setELZDIFF(std::vector<double> v) { z_.tables.DIFF = std::move(v); }
    std::vector<double> ELXIT() const { return x_.tables.IT; }
    void setELXIT(std::vector<double> v) { x_.tables.IT = std::move(v); }
    std::vector<double> ELYIT() const { return y_.tables.IT; }
    void setELYIT(std::vector<double> v) { y_.tables.IT = std::move(v); }
    std::vector<double> ELZIT() const { return z_.tables.IT; }
    void setELZIT(std::vector<double> v) { z_.tables.IT = std::move(v); }
    std::vector<double> ELXGIT() const { return x_.tables.GIT; }
    void setELXGIT(std::vector<double> v) { x_.tables.GIT = v; x_.tables.ZL = std::move(v); }
    std::vector<double> ELYGIT() const { return y_.tables.GIT; }
    void setELYGIT(std::vector<double> v) { y_.tables.GIT = v; y_.tables.ZL = std::move(v); }
    std::vector<double> ELZGIT() const { return z_.tables.GIT; }
    void setELZGIT(std::vector<double> v) { z_.tables.GIT = v; z_.tables.ZL = std::move(v); }
    std::vector<double> ELXZL() const { return x_.tables.ZL; }
    void setELXZL(std::vector<double> v) { x_.tables.ZL = std::move(v); }
    std::vector<double> ELYZL() const { return y_.tables.ZL; }
    void setELYZL(std::vector<double> v) { y_.tables.ZL = std::move(v); }
    std::vector<double> ELZZL() const { return z_.tables.ZL; }
    void setELZZL(std::vector<double> v) { z_.tables.ZL = std::move(v); }

    const QString& ETEXTX() const { return x_.TEXT; }
    void setETEXTX(const QString& v) { x_.TEXT = v; }
    const QString& ETEXTY() const { return y_.TEXT; }
    void setETEXTY(const QString& v) { y_.TEXT = v; }
    const QString& ETEXTZ() const { return z_.TEXT; }
    void setETEXTZ(const QString& v) { z_.TEXT = v; }
    const QString& ESKZX() const { return x_.SKZ; }
    void setESKZX(const QString& v) { x_.SKZ = v; }
    const QString& ESKZY() const { return y_.SKZ; }
    void setESKZY(const QString& v) { y_.SKZ = v; }
    const QString& ESKZZ() const { return z_.SKZ; }
    void setESKZZ(const QString& v) { z_.SKZ = v; }

    // --- State the members share (read-only for callers and tests) ---
    float XPIXELFAKTOR() const { return xPixel_; }
    draw2d::FontSlots& SCHRIFTTABELLE() { return slots_; }
    const ViewSettings& settings() const { return v_; } // G0 values, bounds as held now
    const AxisVectors& ACHSVEKTOR() const { return fit_.axes; }
    std::array<float, 2> ACHSURSPRUNG() const { return {fit_.X0, fit_.Y0}; }
    float RISSMASSSTAB() const { return fit_.scale; }
    // False until a drawing SKALEN3D fitted a sound box; projections and drawing members
    // then draw nothing.
    bool fitValid() const { return fitValid_; }
    // The division of each axis by the last SKALEN3D (0 x, 1 y, 2 z).
    const Division& division(int axis) const { return axis == 0 ? x_.div : axis == 1 ? y_.div : z_.div; }
    // The G4 values the last block read.
    const PlaneBlock& blockValues() const { return block_; }

    // --- Pen and font ---
    using PenArgs = draw2d::PenArgs;
    // Sets the pen; writes the width in pixels and the colour back into the arguments.
    void LINIENEINSTELLUNGEN(PenArgs& args);
    void LINIENEINSTELLUNGEN(int16_t LINIENART = 0, float LINIENBREITE = 0, int32_t FARBE = 0);
    // Sets the device font (size 0 gives 8) and colour and rebuilds font slots 1..5.
    void SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART = QString(), uint8_t SCHRIFTGROESSE = 0,
                              bool FETT = false, bool UNTERSTRICHEN = false, bool KURSIV = false,
                              int32_t FARBE = 0);

    // --- View fitting, projections, axes ---
    // Reads the picture's G0 row, divides the axes, writes the bounds taken from the data
    // back, and (NR other than 1 and 2) fits the view of ETYP3D and draws its axes.
    void SKALEN3D(int16_t NR, const std::vector<float>& X, const std::vector<float>& Y,
                  const std::vector<float>& Z);
    // Axis coordinates (exponents on a logarithmic axis) to device mm.
    void KOORDTRANSAXO(float X, float Y, float Z, float& XP, float& YP);
    void KOORDTRANSRISSE(float X, float Y, float Z, std::vector<float>& XP, std::vector<float>& YP);

    // --- Text ---
    // Marked-up text: KO 1 data point, 2 mm from the picture's corner, other device mm;
    // AL degrees; ARX/ARY 0 start/top, 1 middle, 2 end/foot.
    void TEXT3D(float X, float Y, float Z, const QString& TEXT, int16_t KO = 0, int16_t AL = 0,
                int16_t ARX = 0, int16_t ARY = 0);

    // --- Polylines, moment symbols, arcs, plane blocks ---
    // Projects the series (data coordinates; logarithms of a copy on logarithmic axes) and
    // draws it with the current pen: FARBEN colours it by PSTYP; PSIT and PNR choose the
    // points that get the symbol PSTYP and their numbers; one label by LAGETEXT (0..10);
    // arrowheads by LAGEPFEIL (1..6).
    void POLYGON3D(const std::vector<float>& X, const std::vector<float>& Y,
                   const std::vector<float>& Z, int16_t PSIT = 0, int16_t PSTYP = 0,
                   int16_t PNR = 0, const QString& TEXT = QString(), int16_t LAGETEXT = 0,
                   int16_t LAGEPFEIL = 0, bool FARBEN = false);
    // The moment symbol: a half circle of R mm about a data point in the x-z plane (I 0) or
    // the y-z plane, IT steps (0 becomes 10, also in the caller's variable), bulging
    // upwards on the drawing; LAGEPFEIL 1 head at the end, 2 at the start. Errors go to the
    // caller.
    void KREIS3D(int16_t I, float XM, float YM, float ZM, float R, int16_t& IT,
                 int16_t LAGEPFEIL = 0);
    void KREIS3D(int16_t I, float XM, float YM, float ZM, float R, int IT = 0,
                 int16_t LAGEPFEIL = 0);
    // An arc on the drawing about the projected centre through the projected start point,
    // WI degrees counter-clockwise; RISS "GR"/"" plan, "AR" elevation, "SR" side view in the
    // three views; LAGEPFEIL 1..5 heads and dots at its ends.
    void KREISBOGEN3D(float MPX, float MPY, float MPZ, float WI, float X1, float Y1, float Z1,
                      const QString& RISS = QString(), int16_t LAGEPFEIL = 0);
    // The plane block(s) of the picture's G4 row on the floor of the axonometric box. Errors
    // go to the caller.
    void BLOCK1();
    void BLOCK2();

    // --- Private members, reachable for tests ---
    // One arrowhead of 2.5 mm at (XP2, YP2), pointing away from (XP1, YP1).
    void PFEIL(float XP1, float YP1, float XP2, float YP2);
    // Direction of (X1, Y1) -> (X2, Y2) in degrees, [0, 360).
    static float WINKEL(float X1, float Y1, float X2, float Y2);
    void DREHTEXT(const QString& segment, int16_t angle, float x, float y, uint8_t size,
                  const QString& fontName);
    // Divides one axis (linear as the 2D division; logarithmic by the bound table alone).
    static void ACHSTEILUNG(int16_t NR, bool BOMIN, bool BOMAX, int16_t SKT,
                            const std::vector<float>& data, float& MIN, float& MAX,
                            Division& out, const draw2d::geo::AxisTables& tables);

private:
    struct Axis {
        bool BOMIN = false, BOMAX = false;
        int16_t SKT = 0;
        draw2d::geo::AxisTables tables;
        QString TEXT;
        QString SKZ = QStringLiteral("##0");
        Division div;
    };

    surface::OutputSurface& device() const;
    bool readSettings(vb::ErrorScope& scope, store::clsDATEN& d);
    void drawAxonometricAxes(vb::ErrorScope& scope);
    void drawThreeViewAxes(vb::ErrorScope& scope);
    // An axis text at device mm (X, Y), whole inside the picture: where TEXT3D puts it when
    // it fits, else moved inside, else in the largest smaller whole point size that fits.
    void axisText(float X, float Y, const QString& text, int16_t AL, int16_t ARX, int16_t ARY);
    void pen(int16_t style, int colour);
    bool readBlock(bool second);

    surface::OutputSurface* device_ = nullptr;
    store::Session session_; // for the accessors of the drawing tables
    int32_t eid_ = 0;
    int16_t eidObjekt_ = 11;
    float EXDL_ = 0, EYDO_ = 0, ELX_ = 0, ELY_ = 0;
    int16_t etyp3d_ = 0;
    int16_t eabstand_ = 5;
    Axis x_, y_, z_;
    float xPixel_ = 0;
    draw2d::FontSlots slots_;
    ViewSettings v_;
    Fit fit_;
    bool fitValid_ = false;
    PlaneBlock block_;
};

} // namespace draw3d
