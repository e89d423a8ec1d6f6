// Writes an A4-landscape page with the header and footer block, tables (head, body, foot,
// bold titles, spans, double rules, markers, decimal alignment) and every site and load
// symbol, as a PNG (picture box) and a PDF (printer), for a person to look at.
#include "draw2d/grafik.h"
#include "draw2d/kopffuss.h"
#include "draw2d/tabelle.h"
#include "platform/vb/messages.h"
#include "platform/vb/version.h"
#include "platform/vb/locale.h"
#include "platform/vb/runtime.h"

#include "picture.h"
#include "sheetfiles.h"

#include <gtest/gtest.h>

using namespace draw2d;
using namespace surface;
using vb::Variant;

namespace {

void header(OutputSurface& s)
{
    clsKOPFFUSS k;
    k.AUSGABEOBJEKT(s);
    k.setBEARBEITER(QStringLiteral("Dipl.-Ing. Muster"));
    k.setCOPYRIGHT(vb::version::kLegalCopyright);
    k.setEBOKFS(true);
    k.setKENNZEICHNUNG(Variant("Streifenfundament Achse 3"));
    k.setDATUM(vb::DateSerial(2026, 12, 12));
    k.setKOMMENTAR(QStringLiteral("Bettungsmodulverfahren, k{t,1}s = 25 MN/m{h,1}3"));
    k.setRANDABSTAND(15);
    k.setSEITE(2);
    k.setSEITENANZAHL(2);
    k.setPROGRAMMIERER(vb::version::kLegalTrademarks);
    k.setPROJEKT(QStringLiteral("TE2026.12"));
    k.setUEBERSCHRIFT(vb::version::kProductName);
    k.setUHRZEIT(vb::TimeSerial(14, 30, 0));
    k.KOPFFUSSZEILE();
}

// Input data as the pages show them: a spanning head of two rows over a scrolling-free body.
void pointLoads(OutputSurface& s)
{
    clsTABELLE t;
    t.setEOBJEKT(&s);
    t.setEXDL(15);
    t.setEYDO(40);
    t.setERL(4);
    t.setERO(10);
    t.setEZH(3.6f);
    t.setELSB({7, 12, 12, 14, 14, 14});
    t.setELGIT({2, 1, 2, 2, 1});
    t.setELGITLEER({0, 1, 0, 0, 1});
    t.setELFORMAT({"0", "0.00", "0.00", "0.00", "0.00", "0.00"});
    t.setELA({1, 2, 2, 2, 3, 3});
    t.SCHRIFTEINSTELLUNGEN(QString(), 8);
    t.LINIENEINSTELLUNGEN(0, 0, 0);
    TABELLENDATEN head(6, 2);
    head(0, 0) = "Nr";
    head(1, 0) = "Lage [m]";
    head(3, 0) = "P";
    head(4, 0) = "Momente [kNm]";
    head(1, 1) = "x";
    head(2, 1) = "y";
    head(3, 1) = "[kN]";
    head(4, 1) = "M{t,1}x";
    head(5, 1) = "M{t,1}y";
    const float rows[][5] = {{1.0f, 0.5f, 250, 12.5f, -3.25f},   {2.5f, 0.5f, 480, 0, 115.75f},
                             {4.0f, 1.25f, 125.5f, -8.4f, 0.6f}, {5.75f, 2.0f, 60, 1.05f, -22.5f},
                             {7.0f, 2.5f, 1200, 0, 0}};
    TABELLENDATEN body(6, 5);
    for (int j = 0; j < 5; ++j) {
        body(0, j) = static_cast<int16_t>(j);
        for (int i = 0; i < 5; ++i)
            body(i + 1, j) = rows[j][i];
    }
    t.TABELLE(head, clsTABELLE::Kopf);
    t.TABELLE(body, clsTABELLE::Rumpf);
    t.SCHRIFTEINSTELLUNGEN(QString(), 8, true);
    t.TITEL(QStringLiteral("Punktlasten und Punktmomente"));
}

// A body without head under its bold title, and a foot with the column statistics.
void extremes(OutputSurface& s)
{
    clsTABELLE t;
    t.setEOBJEKT(&s);
    t.setEXDL(110);
    t.setEYDO(40);
    t.setERL(4);
    t.setERO(10);
    t.setELSB({20, 15, 14, 12});
    t.setELGIT({0, 0, 1});
    t.setELMW({Variant(), 1, Variant(), Variant()});
    t.setELFORMAT({"", "#0.00", "", "SYMBOL"});
    t.setELA({0, 2, 0, 1});
    t.SCHRIFTEINSTELLUNGEN();
    t.LINIENEINSTELLUNGEN(0, 0, 0);
    const char* labels[] = {"s{t,3}max", "s{t,3}min", "Q{t,3}max", "Q{t,3}min", "M{t,3}max", "M{t,3}min"};
    const char* units[] = {"mm", "mm", "kN/m", "kN/m", "kNm/m", "kNm/m"};
    const float values[] = {12.84f, 3.07f, 96.5f, -88.25f, 143.9f, -12.6f};
    TABELLENDATEN body(4, 6);
    for (int j = 0; j < 6; ++j) {
        body(0, j) = labels[j];
        body(1, j) = values[j];
        body(2, j) = units[j];
        body(3, j) = static_cast<int16_t>(j);
    }
    t.TABELLE(body, clsTABELLE::Rumpf);
    TABELLENDATEN foot(4, 3);
    foot(0, 0) = "Mittel";
    foot(0, 1) = "{g,1}s";
    foot(0, 2) = "{g,1}s / Mittel";
    t.TABELLE(foot, clsTABELLE::Fuss);
    t.SCHRIFTEINSTELLUNGEN(QString(), 8, true);
    t.TITEL(QStringLiteral("Extremwerte"));
    t.SCHRIFTEINSTELLUNGEN();
    t.FUSSNOTE(QStringLiteral("Marken 0 bis 5 in der letzten Spalte"));
}

// Every site and load symbol in a framed diagram area of 1 world unit per mm.
void symbols(OutputSurface& s, const store::Session& session)
{
    clsGRAFIK g{session};
    g.setEOBJEKT(&s);
    auto& d = g.diagram();
    d.EXDL = 185;
    d.EYDO = 33;
    d.ELX = 100;
    d.ELY = 150;
    d.OX = d.OY = 1;
    d.RL = d.RR = d.RO = d.RU = 5;
    d.XMIN = 0;
    d.XMAX = 90;
    d.YMIN = 0;
    d.YMAX = 140;
    d.MX = d.MY = 1;
    g.setEIDOBJEKT(11);
    // World (x, y) lies x + 5 mm right of the picture's corner and 145 - y mm below it.
    g.LINIENEINSTELLUNGEN(0, 0, vb::QBColor(8));
    s.line(d.EXDL + 5, d.EYDO + 5, d.EXDL + 95, d.EYDO + 145, {}, BoxKind::Box);
    g.LINIENEINSTELLUNGEN();
    g.SCHRIFTEINSTELLUNGEN(QString(), 8, true);
    g.TEXT(5, 0.5f, QStringLiteral("Gelände-, Höhen- und Lastsymbole"), 2);
    g.SCHRIFTEINSTELLUNGEN();

    // Level triangles: with water lines, both halves filled, right half filled with water lines.
    const struct { float x; int16_t gw, voll; } levels[] = {{20, 1, 0}, {45, 0, 3}, {70, 1, 1}};
    for (const auto& l : levels) {
        float dh = 5;
        g.KOTENDREIECK(l.x, 125, dh, 0, l.gw, l.voll);
    }
    g.TEXT(7, 27, QStringLiteral("KOTENDREIECK: GW 1 | VOLL 3 | GW 1, VOLL 1"), 2);

    // Ground line with its hatching below (strokes 2 mm).
    g.LINIENEINSTELLUNGEN(0, 0.3f, 0);
    g.POLYGON({5, 85}, {108, 108});
    g.LINIENEINSTELLUNGEN();
    g.GELAENDESCHRAFFUR(5, 108, 2, 13, 0, 2);
    g.TEXT(7, 44, QStringLiteral("GELAENDESCHRAFFUR: ANS 13, BE 0"), 2);

    // Two load layers on a horizontal line, then a load with horizontal parts.
    g.LASTFLAECHEN({10, 80}, {70, 70}, {{30, 0, 10, 0}, {15, 0, 20, 0}}, 7);
    g.LINIENEINSTELLUNGEN(); // the load areas leave a red pen, which the text would take
    g.TEXT(7, 78, QStringLiteral("LASTFLAECHEN: zwei Lagen, IT 7"), 2);
    g.LASTFLAECHEN({15, 75}, {45, 45}, {{15, 5, 0, 0}, {5, 10, 0, 0}}, 4);
    g.LINIENEINSTELLUNGEN();
    g.TEXT(7, 103, QStringLiteral("LASTFLAECHEN: mit Horizontalanteil, IT 4"), 2);

    // Section forces across and along members, and one without its arrow.
    g.SCHNITTKRAFT(10, 22, 40, 22, 8, 1, 1);
    g.SCHNITTKRAFT(50, 14, 80, 30, 10, 2, 1);
    g.SCHNITTKRAFT(10, 12, 40, 12, 8, 1, 0);
    g.LINIENEINSTELLUNGEN();
    g.TEXT(7, 138, QStringLiteral("SCHNITTKRAFT: TYP 1 | TYP 2 | SY 0 (unten)"), 2);
}

void drawPage(OutputSurface& s, const store::Session& session)
{
    vb::LocaleScope german(vb::Locale::german());
    s.setScaleMode(smMillimeters);
    header(s);
    pointLoads(s);
    extremes(s);
    symbols(s, session);
}

} // namespace

TEST(TableSheet, WritesPngAndPdf)
{
    draw2dtest::WorkingCopy w{{1, true}}; // the load scale is chosen once, then both use it
    vb::ScriptedMessages boxes;
    draw2dtest::writeSheet(QStringLiteral("table-sheet"), [&w](OutputSurface& s) { drawPage(s, w.session); });
    for (const auto& b : boxes.boxes())
        ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
}
