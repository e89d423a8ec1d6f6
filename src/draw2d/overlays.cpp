// The last stage of SKALEN: the texts, polylines and arcs stored for the picture in G1,
// G2_1/G2_2 and G3, in world coordinates.
#include "draw2d/grafik.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"

namespace draw2d {

namespace {

using store::Selection;
using vb::Variant;

const QString kIdObjekt = QStringLiteral("IDOBJEKT");
const QString kKen = QStringLiteral("KEN");
const QString kLfdnr = QStringLiteral("LFDNR");

// The number of rows with KEN 0 of the picture; their running numbers are 1 .. count.
int16_t rowCount(store::clsDATEN& table, int16_t picture)
{
    // LFDNR goes in without a value, so the call ranges over it. The callers count from 1 to count
    // and ignore first and last, so the running numbers must have no gap: with 1, 2, 4 they would
    // ask for 3 and miss 4.
    int16_t first = 0, last = 0, count = 0;
    table.INDEX(first, last, count, Selection(kIdObjekt, Variant(picture), kKen, Variant(int16_t(0)), kLfdnr));
    return count;
}

Selection row(int16_t picture, int16_t n)
{
    return Selection(kIdObjekt, Variant(picture), kKen, Variant(int16_t(0)), kLfdnr, Variant(n));
}

} // namespace

// Draws each G1 text as soon as its row is read, so later rows lie over earlier ones. Leaving
// through the error box ends the method at once; the optional then releases the table object.
void clsGRAFIK::overlayTexts(vb::ErrorScope& scope)
{
    // Filled inside the first step, so that an error while the table object is created is handled
    // by scope too. If the user goes on after it, G1 is empty or c is still 0 and the loop draws
    // nothing.
    std::optional<store::clsDATEN> G1;
    int16_t c = 0;
    QString SA, TXT;
    int16_t SG = 0, WI = 0, ARX = 0, ARY = 0;
    bool SF = false, SU = false, SK = false;
    int32_t FB = 0;
    float XP = 0, YP = 0;
    if (!scope.step([&] {
            G1.emplace(session_);
            G1->setETABELLE(QStringLiteral("G1"));
            c = rowCount(*G1, eidObjekt_);
        }))
        return;
    for (int16_t n = 1; G1 && n <= c; ++n) {
        const Selection k = row(eidObjekt_, n);
        // Each read is a step of its own, so going on after an error loses just that value; the
        // variables live outside the loop, so one that was not stored still holds the value of the
        // row before. The font must be set ahead of TEXT. The 1 goes with world coordinates;
        // decorate() passes 0 with page coordinates.
        if (!scope.run({
                [&] { G1->DTVT(QStringLiteral("SA"), SA, k); },
                [&] { G1->DTVI(QStringLiteral("SG"), SG, k); },
                [&] { G1->DTVB(QStringLiteral("SF"), SF, k); },
                [&] { G1->DTVB(QStringLiteral("SU"), SU, k); },
                [&] { G1->DTVB(QStringLiteral("SK"), SK, k); },
                [&] { G1->DTVL(QStringLiteral("FB"), FB, k); },
                [&] { SCHRIFTEINSTELLUNGEN(SA, SG, SF, SU, SK, vb::QBColor(FB)); },
                [&] { G1->DTVS(QStringLiteral("XP"), XP, k); },
                [&] { G1->DTVS(QStringLiteral("YP"), YP, k); },
                [&] { G1->DTVT(QStringLiteral("TXT"), TXT, k); },
                [&] { G1->DTVI(QStringLiteral("WI"), WI, k); },
                [&] { G1->DTVI(QStringLiteral("ARX"), ARX, k); },
                [&] { G1->DTVI(QStringLiteral("ARY"), ARY, k); },
                [&] { TEXT(XP, YP, TXT, 1, WI, ARX, ARY); },
            }))
            return;
    }
    G1.reset();
    scope.run([&] { SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0); });
}

// G2_1 holds one row per polyline with its pen, symbols and label, G2_2 its points; picture and
// LFDNR tie them together. The points are collected first, because POLYGON needs the whole series.
void clsGRAFIK::overlayPolylines(vb::ErrorScope& scope)
{
    std::optional<store::clsDATEN> G21, G22;
    int16_t c = 0;
    QString TXT;
    int16_t LA = 0, PSTYP = 0, PSIT = 0, PNR = 0, LAGETEXT = 0, LAGEPFEIL = 0;
    int32_t FB = 0;
    float LB = 0;
    if (!scope.step([&] {
            G21.emplace(session_);
            G21->setETABELLE(QStringLiteral("G2_1"));
            G22.emplace(session_);
            G22->setETABELLE(QStringLiteral("G2_2"));
            // KEN is settled once on the table object, since the point selections below name just
            // IDOBJEKT, LFDNR and PKTNR.
            G22->setESPK1(kKen);
            G22->setESPK1W(QStringLiteral("W"));
            c = rowCount(*G21, eidObjekt_);
        }))
        return;
    for (int16_t i = 1; G21 && G22 && i <= c; ++i) {
        const Selection k = row(eidObjekt_, i);
        // Zero again for each polyline, so that when INDEX fails without storing and the user goes
        // on, the polyline is skipped instead of being read with the previous range.
        int16_t first = 0, last = 0, p = 0;
        if (!scope.run({
                [&] { G21->DTVT(QStringLiteral("TXT"), TXT, k); },
                [&] { G21->DTVI(QStringLiteral("LA"), LA, k); },
                [&] { G21->DTVL(QStringLiteral("FB"), FB, k); },
                [&] { G21->DTVS(QStringLiteral("LB"), LB, k); },
                [&] { G21->DTVI(QStringLiteral("PSTYP"), PSTYP, k); },
                [&] { G21->DTVI(QStringLiteral("PSIT"), PSIT, k); },
                [&] { G21->DTVI(QStringLiteral("PNR"), PNR, k); },
                [&] { G21->DTVI(QStringLiteral("LAGETEXT"), LAGETEXT, k); },
                [&] { G21->DTVI(QStringLiteral("LAGEPFEIL"), LAGEPFEIL, k); },
                [&] {
                    G22->INDEX(first, last, p, Selection(kIdObjekt, Variant(eidObjekt_), kLfdnr,
                                                         Variant(i), QStringLiteral("PKTNR")));
                },
            }))
            return;
        if (p <= 0)
            continue;
        std::vector<float> X(static_cast<size_t>(p), 0.0f), Y(static_cast<size_t>(p), 0.0f);
        // The break at the end keeps n from being counted past last, which would wrap an int16_t
        // at 32767. Four points must be numbered 0 .. 3; numbers 1 .. 4 raise Subscript at 4.
        for (int16_t n = first; n <= last && n >= first; ++n) {
            const Selection pk(kIdObjekt, Variant(eidObjekt_), kLfdnr, Variant(i),
                               QStringLiteral("PKTNR"), Variant(n));
            // A point number outside 0 .. p - 1 has no place in the arrays.
            auto slot = [&](std::vector<float>& v) -> float& {
                if (n < 0 || n >= p)
                    vb::raise(vb::err::Subscript);
                return v[static_cast<size_t>(n)];
            };
            if (!scope.run({
                    [&] { G22->DTVS(QStringLiteral("PX"), slot(X), pk); },
                    [&] { G22->DTVS(QStringLiteral("PY"), slot(Y), pk); },
                }))
                return;
            if (n == last)
                break;
        }
        // FARBEN is false, so POLYGON keeps the colour set here. The style still comes from
        // eptyp_, and logarithmic axes apply as for a data series.
        if (!scope.run({
                [&] { LINIENEINSTELLUNGEN(LA, LB, vb::QBColor(FB)); },
                [&] { POLYGON(X, Y, PSIT, PSTYP, PNR, TXT, LAGETEXT, LAGEPFEIL, false); },
            }))
            return;
    }
    G21.reset();
    G22.reset();
    scope.run([&] { LINIENEINSTELLUNGEN(0, 0, 0); });
}

void clsGRAFIK::overlayArcs(vb::ErrorScope& scope)
{
    std::optional<store::clsDATEN> G3;
    int16_t c = 0;
    int16_t LA = 0, LAGEPFEIL = 0;
    int32_t FB = 0;
    float LB = 0, MPX = 0, MPY = 0, AL1 = 0, AL2 = 0, R = 0;
    if (!scope.step([&] {
            G3.emplace(session_);
            G3->setETABELLE(QStringLiteral("G3"));
            c = rowCount(*G3, eidObjekt_);
        }))
        return;
    for (int16_t n = 1; G3 && n <= c; ++n) {
        const Selection k = row(eidObjekt_, n);
        // The pen has to be set before KREIS draws. The stored angles are degrees and KREIS gets
        // radians: 90 x 0.017453292 = 1.5707963.
        if (!scope.run({
                [&] { G3->DTVI(QStringLiteral("LA"), LA, k); },
                [&] { G3->DTVL(QStringLiteral("FB"), FB, k); },
                [&] { G3->DTVS(QStringLiteral("LB"), LB, k); },
                [&] { LINIENEINSTELLUNGEN(LA, LB, vb::QBColor(FB)); },
                [&] { G3->DTVS(QStringLiteral("MPX"), MPX, k); },
                [&] { G3->DTVS(QStringLiteral("MPY"), MPY, k); },
                [&] { G3->DTVS(QStringLiteral("AL1"), AL1, k); },
                [&] { G3->DTVS(QStringLiteral("AL2"), AL2, k); },
                [&] { G3->DTVS(QStringLiteral("R"), R, k); },
                [&] { G3->DTVI(QStringLiteral("LAGEPFEIL"), LAGEPFEIL, k); },
                [&] { KREIS(MPX, MPY, R, AL1 * 0.017453292f, AL2 * 0.017453292f, LAGEPFEIL, false); },
            }))
            return;
    }
    G3.reset();
    scope.run([&] { LINIENEINSTELLUNGEN(0, 0, 0); });
}

} // namespace draw2d
