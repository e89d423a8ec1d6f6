/*
 * Lays out the header and footer of a page and draws them as marked-up text on an output surface.
 * AUSGABEOBJEKT binds frame and surface and works out how many millimetres a unit holds.
 * setRANDABSTAND turns millimetres into units with those factors, so it has to follow the binding,
 * which sets margins of its own on a surface with area. KOPFFUSSZEILE combines the stored texts,
 * margins and frame size in a chain of steps that hand measurements on through shared locals. Text
 * sizes depend on the font set at that moment, so measuring and font changes must keep their
 * order.
 */
#include "draw2d/kopffuss.h"

#include "platform/vb/boxtexts.h"
#include "draw2d/alignedtext.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"

namespace draw2d {

namespace {

const QString kError = vb::kLaufzeitError + QStringLiteral(": ");

struct Labels {
    QString one, several, project, page, development, engineer;
};

// The label texts by language; other languages have none (identifier label: see caller).
Labels labels(int16_t sprache)
{
    // Languages 1 and 3 fill all six texts; for other values KOPFFUSSZEILE finds them empty and
    // leaves out the project, page, development and engineer texts.
    if (sprache == 1)
        return {QStringLiteral("File"), QStringLiteral("Files"), QStringLiteral("Project "),
                QStringLiteral("Page "), QStringLiteral("Program developed by "),
                QStringLiteral("Project Manager: ")};
    if (sprache == 3)
        return {QStringLiteral("Datensatz"), QStringLiteral("Datensätze"), QStringLiteral("Projekt "),
                QStringLiteral("Seite "), QStringLiteral("Programmentwicklung: "),
                QStringLiteral("Bearbeiter: ")};
    return {};
}

} // namespace

clsKOPFFUSS::~clsKOPFFUSS()
{
    output_ = nullptr;
    frame_ = nullptr;
    slots_ = FontSlots{};
}

surface::OutputSurface& clsKOPFFUSS::output() const
{
    return vb::object(output_);
}

void clsKOPFFUSS::AUSGABEOBJEKT(surface::OutputSurface& EOBJEKT)
{
    // frame_ will point at this wrapper, so it has to live in the member, not in a local.
    ownFrame_.emplace(EOBJEKT);
    AUSGABEOBJEKT(*ownFrame_, EOBJEKT);
}

void clsKOPFFUSS::AUSGABEOBJEKT(const FrameObject& RAHMENOBJEKT, surface::OutputSurface& EOBJEKT)
{
    if (&RAHMENOBJEKT != &*ownFrame_)
        ownFrame_.reset();
    frame_ = &RAHMENOBJEKT;
    output_ = &EOBJEKT;
    surface::OutputSurface& d = EOBJEKT;
    if (!d.hasArea()) {
        // Nothing to measure millimetres against: KOPFFUSSZEILE draws nothing on it.
        SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
        return;
    }
    // Mode and edges are read before the switch to millimetres, because the scale calls answer in
    // the current mode. A user scale is defined by its edges, not by a mode number, so it is
    // rebuilt from the four saved values.
    const int mode = d.scaleMode();
    const float left = d.scaleLeft(), top = d.scaleTop();
    const float right = left + d.scaleWidth(), bottom = top + d.scaleHeight();
    d.setScaleMode(surface::smMillimeters);
    const float mmWidth = d.scaleWidth(), mmHeight = d.scaleHeight();
    if (mode != surface::smUser)
        d.setScaleMode(mode);
    else
        d.scale(left, top, right, bottom);
    // A width of 210 mm across 1000 units gives 0.21 mm per unit, and a 15 mm margin then becomes
    // about 71.4 units.
    mmX_ = vb::divideSingle(mmWidth, right - left);
    mmY_ = vb::divideSingle(mmHeight, bottom - top);
    rand_[0] = rand_[1] = vb::divideSingle(15, mmY_);
    rand_[2] = rand_[3] = vb::divideSingle(15, mmX_);
    SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
}

void clsKOPFFUSS::setKENNZEICHNUNG(const vb::Variant& v)
{
    kennzeichnung_ = {vb::textOf(v)};
}

void clsKOPFFUSS::setKENNZEICHNUNG(const std::vector<vb::Variant>& v)
{
    std::vector<QString> texts;
    texts.reserve(v.size());
    for (const vb::Variant& e : v)
        texts.push_back(vb::textOf(e));
    kennzeichnung_ = std::move(texts);
}

void clsKOPFFUSS::setRANDABSTAND(const QString& LAGE, float RANDABSTAND)
{
    const float y = vb::divideSingle(RANDABSTAND, mmY_);
    const float x = vb::divideSingle(RANDABSTAND, mmX_);
    if (LAGE == QLatin1String("oben"))
        rand_[0] = y;
    else if (LAGE == QLatin1String("unten"))
        rand_[1] = y;
    else if (LAGE == QLatin1String("links"))
        rand_[2] = x;
    else if (LAGE == QLatin1String("rechts"))
        rand_[3] = x;
    else {
        // The names are compared with case, so "Oben" lands here just like the empty name from the
        // one-argument overload.
        rand_[0] = rand_[1] = y;
        rand_[2] = rand_[3] = x;
    }
}

void clsKOPFFUSS::SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART, int16_t SCHRIFTGROESSE, bool FETT,
                                       bool UNTERSTRICHEN, bool KURSIV, int32_t FARBE)
{
    setFont(output_, slots_, SCHRIFTART, SCHRIFTGROESSE, FETT, UNTERSTRICHEN, KURSIV, FARBE,
            vb::kLaufzeitError + QStringLiteral(":"));
}

void clsKOPFFUSS::KOPFFUSSZEILE()
{
    vb::ErrorScope scope(kError, QStringLiteral("Kopffuß-Zeile"));
    // A frame or an output without area (a page window laid out empty) takes no header.
    if ((frame_ && (frame_->ScaleWidth() == 0 || frame_->ScaleHeight() == 0)) || (output_ && !output_->hasArea()))
        return;
    float W = 0, H = 0;
    const float T = rand_[0], B = rand_[1], L = rand_[2], R = rand_[3];
    const int n = static_cast<int>(kennzeichnung_.size()) - 1;
    const Labels text = labels(sprache_);
    const float mm9 = vb::divideSingle(9, mmY_);
    float H1 = 0, H0 = 0, y = 0, x1 = 0, x2 = 0, x = 0, Y = 0, h = 0, xd = 0;
    QString projekt, entwicklung;
    scope.run({
        [&] {
            if (!frame_)
                vb::raise(vb::err::ObjectVariable);
            W = frame_->ScaleWidth();
            H = frame_->ScaleHeight();
        },
        [&] {
            // Other languages keep the label_ they already had. An empty list has n at -1 and
            // takes the plural.
            if (sprache_ == 1 || sprache_ == 3)
                label_ = n == 0 ? text.one : text.several;
        },
        [&] { output().setFontSize(10); },
        [&] {
            // The list of identifiers, cut to the width beside the label.
            const float F = W - L - R - output().textWidth(label_);
            // The first identifier goes in unmeasured; later ones are tested with a comma added
            // before they join. If A and B fit but C does not, the result is "A, B, ...".
            liste_ = n >= 0 ? kennzeichnung_[0] : QString();
            for (int i = 1; i <= n; ++i) {
                const QString& k = kennzeichnung_[static_cast<size_t>(i)];
                if (output().textWidth(liste_ + k + QLatin1Char(',')) > F) {
                    liste_ += QStringLiteral(", ...");
                    break;
                }
                liste_ += QStringLiteral(", ") + k;
            }
        },
        [&] { SCHRIFTEINSTELLUNGEN(QString(), 16, true); },
        [&] { TEXT(L, T, ueberschrift_, 0, 0); },
        [&] { H1 = output().textHeight(stripMarkup(ueberschrift_)); },
        [&] { SCHRIFTEINSTELLUNGEN(QString(), 10, false); },
        [&] {
            if (!liste_.isEmpty())
                TEXT(L, T + mm9, label_ + QLatin1Char(' ') + liste_, 0, 0);
        },
        [&] { H0 = output().textHeight(liste_); },
        [&] {
            if (!kommentar_.isEmpty())
                TEXT(L, T + mm9 + 1.5f * H0, kommentar_, 0, 0);
        },
        [&] {
            // The project ends at the right margin, level with the title's lower edge.
            y = T + H1 - H0;
            if (!text.project.isEmpty())
                projekt = text.project + projekt_;
            x1 = W - R - output().textWidth(projekt);
            TEXT(x1, y, projekt, 0, 0);
        },
        [&] {
            const QString zahlen = vb::CStr(seite_) + QLatin1Char('/') + vb::CStr(seitenanzahl_);
            // The page number stands left of the project by its own width plus 15 blanks, measured
            // with the German word whatever the language.
            x2 = x1 - output().textWidth(QString(15, QLatin1Char(' ')) + QStringLiteral("Seite ")
                                         + zahlen);
            if (ebokfs_ && !text.page.isEmpty())
                TEXT(x2, y, text.page + zahlen, 0, 0);
        },
        [&] { SCHRIFTEINSTELLUNGEN(QString(), 7); },
        [&] { output().setFontSize(7); },
        [&] {
            if (!text.development.isEmpty())
                entwicklung = text.development + programmierer_;
            const float wd = output().textWidth(entwicklung);
            const float wc = output().textWidth(copyright_);
            // The wider of the two lines ends at the right margin and the other shares its left
            // edge: W 200, R 15 and widths 40 and 55 give x 130.
            x = W - R - (wc > wd ? wc : wd);
        },
        [&] {
            Y = H - B;
            h = output().textHeight(programmierer_);
        },
        [&] { TEXT(x, Y, entwicklung, 0, 2); },
        [&] { TEXT(x, Y + h, copyright_, 0, 2); },
        [&] {
            // Midpoint between the margins, not of the page: W 200, L 20 and R 10 give 105.
            xd = (W + L - R) / 2;
            TEXT(xd, Y, vb::dateText(datum_), 1, 2);
        },
        [&] { TEXT(xd, Y + h, vb::Format(vb::Variant(uhrzeit_), QStringLiteral("hh:mm")), 1, 2); },
        [&] {
            if (!text.engineer.isEmpty())
                TEXT(L, Y, text.engineer + bearbeiter_, 0, 2);
        },
    });
}

void clsKOPFFUSS::TEXT(float X, float Y, const QString& TEXT, int16_t ARX, int16_t ARY)
{
    // printMarkup reads these options: an "s" group is printed as ordinary text, Greek letters
    // stay on the base line, and a "c" character moves along the line on a printer.
    MarkupOptions o;
    o.symbols = false;
    o.greekLift = false;
    o.charOffsetOnPrinter = true;
    alignedText(output_, slots_, X, Y, TEXT, ARX, ARY, o);
}

} // namespace draw2d
