#pragma once
// clsGRAFIK: the 2D drawing object. One instance draws one diagram picture in millimetres
// on a picture box or the printer: its drawing window, pen and font settings, marked-up
// text, the world transforms, clipped lines and arrowheads, and the axis division.
#include "draw2d/geometry.h"
#include "draw2d/markup.h"
#include "platform/surface/surface.h"
#include "store/session.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QScrollBar;

namespace draw2d {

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
    struct PenArgs {
        int16_t LINIENART = 0;
        float LINIENBREITE = 0; // mm in, pixels out
        int32_t FARBE = 0;
    };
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
};

} // namespace draw2d
