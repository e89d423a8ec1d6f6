#pragma once
// clsKOPFFUSS: the header and footer block of a page. Header: title, identifiers of the
// input sets shown, a comment, the project and the page number; footer: engineer, date and
// time, the program-development line and the line of rights. It draws on an output surface
// in that surface's user units and takes the page's size from a frame object; margins and
// fixed offsets are millimetres, converted with the factors probed at binding.
#include "draw2d/devicesettings.h"
#include "draw2d/markup.h"
#include "platform/surface/surface.h"
#include "platform/vb/variant.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace draw2d {

// What the block reads of its frame object: its inner size in its own scale.
class FrameObject {
public:
    virtual ~FrameObject() = default;
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;
};

// A surface as frame object (the printer is the frame of its own page).
class SurfaceFrame : public FrameObject {
public:
    explicit SurfaceFrame(const surface::OutputSurface& s) : s_(s) {}
    float ScaleWidth() const override { return s_.scaleWidth(); }
    float ScaleHeight() const override { return s_.scaleHeight(); }

private:
    const surface::OutputSurface& s_;
};

class clsKOPFFUSS {
public:
    clsKOPFFUSS() = default;
    ~clsKOPFFUSS();
    clsKOPFFUSS(const clsKOPFFUSS&) = delete;
    clsKOPFFUSS& operator=(const clsKOPFFUSS&) = delete;

    // Binds the frame and the output object (both must outlive the block), probes the
    // output's millimetres per unit, sets all margins to 15 mm and the font to Arial 8.
    void AUSGABEOBJEKT(const FrameObject& RAHMENOBJEKT, surface::OutputSurface& EOBJEKT);
    // The printer as both: frame and output.
    void AUSGABEOBJEKT(surface::OutputSurface& EOBJEKT);

    const QString& BEARBEITER() const { return bearbeiter_; }
    void setBEARBEITER(const QString& v) { bearbeiter_ = v; }
    const QString& COPYRIGHT() const { return copyright_; }
    void setCOPYRIGHT(const QString& v) { copyright_ = v; }
    bool EBOKFS() const { return ebokfs_; }
    void setEBOKFS(bool v) { ebokfs_ = v; }
    // One identifier (any scalar, as text) or a list of them.
    void setKENNZEICHNUNG(const vb::Variant& v);
    void setKENNZEICHNUNG(const std::vector<vb::Variant>& v);
    vb::DateValue DATUM() const { return datum_; }
    void setDATUM(vb::DateValue v) { datum_ = v; }
    const QString& KOMMENTAR() const { return kommentar_; }
    void setKOMMENTAR(const QString& v) { kommentar_ = v; }
    const QString& UEBERSCHRIFT() const { return ueberschrift_; }
    void setUEBERSCHRIFT(const QString& v) { ueberschrift_ = v; }
    const QString& PROGRAMMIERER() const { return programmierer_; }
    void setPROGRAMMIERER(const QString& v) { programmierer_ = v; }
    const QString& PROJEKT() const { return projekt_; }
    void setPROJEKT(const QString& v) { projekt_ = v; }
    // LAGE "oben", "unten", "links" or "rechts" sets one margin, anything else all four.
    void setRANDABSTAND(const QString& LAGE, float RANDABSTAND);
    void setRANDABSTAND(float RANDABSTAND) { setRANDABSTAND(QString(), RANDABSTAND); }
    int16_t SEITE() const { return seite_; }
    void setSEITE(int16_t v) { seite_ = v; }
    int16_t SEITENANZAHL() const { return seitenanzahl_; }
    void setSEITENANZAHL(int16_t SEITEN) { seitenanzahl_ = SEITEN; }
    // 1 English, 3 German labels.
    int16_t SPRACHE() const { return sprache_; }
    void setSPRACHE(int16_t v) { sprache_ = v; }
    vb::DateValue UHRZEIT() const { return uhrzeit_; }
    void setUHRZEIT(vb::DateValue v) { uhrzeit_ = v; }

    // Draws header and footer.
    void KOPFFUSSZEILE();

    // Font of the output object and slots 1..5 (Arial, 8 pt, black for the empty values).
    void SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART = QString(), int16_t SCHRIFTGROESSE = 0,
                              bool FETT = false, bool UNTERSTRICHEN = false, bool KURSIV = false,
                              int32_t FARBE = 0);

    // --- State, reachable for tests ---
    // Margins in the output's units: top, bottom, left, right.
    float RANDOBEN() const { return rand_[0]; }
    float RANDUNTEN() const { return rand_[1]; }
    float RANDLINKS() const { return rand_[2]; }
    float RANDRECHTS() const { return rand_[3]; }
    // The identifier label and list of the last drawing.
    const QString& KENNZEICHNUNGSBEZEICHNUNG() const { return label_; }
    const QString& KENNZEICHNUNGSLISTE() const { return liste_; }
    FontSlots& SCHRIFTTABELLE() { return slots_; }
    // Marked-up text in the output's units, horizontal, aligned as ARX/ARY 0/1/2.
    void TEXT(float X, float Y, const QString& TEXT, int16_t ARX = 0, int16_t ARY = 0);

private:
    surface::OutputSurface& output() const;

    const FrameObject* frame_ = nullptr;
    std::optional<SurfaceFrame> ownFrame_; // when the output is its own frame
    surface::OutputSurface* output_ = nullptr;
    float mmX_ = 1, mmY_ = 1; // millimetres per unit
    float rand_[4] = {0, 0, 0, 0};

    QString bearbeiter_, copyright_, kommentar_, ueberschrift_, programmierer_;
    QString projekt_ = QStringLiteral("TE0000.00");
    bool ebokfs_ = true;
    std::vector<QString> kennzeichnung_{QString()};
    vb::DateValue datum_{}, uhrzeit_{};
    int16_t seite_ = 1, seitenanzahl_ = 1, sprache_ = 3;
    QString label_ = QStringLiteral("Datensatz ");
    QString liste_;
    FontSlots slots_;
};

} // namespace draw2d
