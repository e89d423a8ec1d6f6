#pragma once
// The three tables of the input graphics page as plain data: the drawer settings of each
// table and its head and body cells. Cells are (column, row); an Empty cell draws nothing.
#include "draw2d/tabelle.h"
#include "pages/input/pagedata.h"
#include "platform/vb/variant.h"

#include <QString>
#include <optional>
#include <vector>

namespace pages::input {

using Cells = draw2d::TABELLENDATEN;

// What a table sets on its drawer before it draws (margins and widths in mm).
struct TableLayout {
    float ERL = 4, ERO = 10;
    std::optional<float> ERU; // not set: the drawer's default
    float ERZ = 1.5f, EZA = 1, EZH = 3.6f;
    std::vector<double> ELSB;      // column widths
    std::vector<double> ELGIT;     // line after each column but the last
    std::vector<double> ELGITLEER; // head rows without that line
    std::vector<QString> ELFORMAT; // body format patterns
    std::vector<double> ELA;       // body alignment
    int16_t fontSize = 0;          // body font, 0: the drawer's default
    QString title;                 // drawn bold above the table; empty: none
};

// General data (picture 112): a one-row head "Allgemeine Daten" over label, value and unit;
// 10 body rows for a beam, 18 for a plate.
TableLayout generalDataLayout();
Cells generalDataHead();
Cells generalDataBody(const PageData& p);

// Edge loads and moments (picture 114). Q and M come from E2_3 as stored, Empty when the
// row or value is missing.
struct EdgeValues {
    vb::Variant Q0[2], M0[2], QN[2], MN[2]; // by K
};
EdgeValues readEdgeValues(store::clsDATEN& E2_3, bool plate);
TableLayout edgeLoadLayout(int16_t BVERF);
Cells edgeLoadHead(int16_t BVERF);
Cells edgeLoadBody(const PageData& p, const EdgeValues& v);

// Point loads and moments (picture 115), numbered from 0, from the page's snapshot of E3;
// one row of "-" without point loads.
TableLayout pointLoadLayout(int16_t BVERF);
Cells pointLoadHead(int16_t BVERF);
Cells pointLoadBody(const PageData& p);

// The point-load title; when a printed table shows only rows first..last of count, the
// title says so, e.g. "Punktlasten und Punktmomente (Nr. 0–11 von 40)".
QString pointLoadTitle(int first = -1, int last = -1, int count = 0);

} // namespace pages::input
