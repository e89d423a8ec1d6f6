/*
 * Builds the layouts, headings and cell contents of the three tables on the page: general data,
 * edge loads and point loads. Each table is put together from a layout, a head and a body, which
 * must agree in their number of columns. Layout and head of the load tables choose by BVERF, where
 * 1 is the plate, while the bodies ask the page data. The plate tables carry an extra y column,
 * and for point loads also a second moment. Cells are addressed as column first, then row.
 */
#include "pages/input/tables.h"

#include "pages/generaldata.h"
#include "store/clsdaten.h"

namespace pages::input {

namespace {

using V = vb::Variant;

const QString kIndent = QStringLiteral("    ");
const QString kDash = QStringLiteral("-");

// Format and alignment of the load tables: the running number or edge centred without
// decimals, the numbers right-aligned with two.
void loadColumns(TableLayout& t, size_t columns)
{
    // There is one entry fewer than columns, as in ELGIT. The caller fills ELSB first, because its
    // size is passed in as the column count, which must be at least 1.
    t.ELGITLEER.assign(columns - 1, 0);
    t.ELFORMAT.assign(columns, QStringLiteral("0.00"));
    t.ELFORMAT[0] = QStringLiteral("0");
    t.ELA.assign(columns, 2);
    t.ELA[0] = 1;
}

void setRow(Cells& c, int row, std::initializer_list<V> values)
{
    // Fills from the left. A shorter list leaves the remaining cells of the row untouched, and a
    // longer one would run past the last column.
    int col = 0;
    for (const V& v : values)
        c(col++, row) = v;
}

} // namespace

TableLayout generalDataLayout()
{
    TableLayout t;
    // The widths are shared with other code, whereas formats and alignments below are fixed at
    // three entries, so the shared list has to supply three widths.
    for (float w : pages::generalDataColumns())
        t.ELSB.push_back(w);
    t.ELGIT = {0, 0};
    t.ELGITLEER = {1, 1};
    t.ELFORMAT = {QString(), QString(), QString()};
    t.ELA = {0, 2, 0};
    return t;
}

Cells generalDataHead()
{
    Cells c(3, 1);
    c(0, 0) = V("Allgemeine Daten");
    return c;
}

Cells generalDataBody(const PageData& p)
{
    // The default-constructed none leaves a cell blank; it is used for group headings and for
    // values without a unit.
    const V m("m"), stiff("MNm²"), bed("MN/m³"), load("kN/m²"), none;
    auto indented = [](const char* s) { return V(kIndent + QString::fromUtf8(s)); };
    // A beam uses only K 0 of stiffness and section count, and K 0 and 1 of bedding and load for
    // its left and right end.
    if (!p.plate()) {
        Cells c(3, 10);
        setRow(c, 0, {V("Fundamentlänge"), V(p.L), m});
        setRow(c, 1, {V("Fundamentbreite"), V(p.B), m});
        setRow(c, 2, {V("Biegesteifigkeit EI"), V(at(p.EI, 0)), stiff});
        setRow(c, 3, {V("Anzahl der Abschnitte"), V(at(p.IT, 0)), none});
        setRow(c, 4, {V("Bettungsmodul"), none, none});
        setRow(c, 5, {indented("links"), V(at(p.KM, 0)), bed});
        setRow(c, 6, {indented("rechts"), V(at(p.KM, 1)), bed});
        setRow(c, 7, {V("Verteilte Belastung"), none, none});
        setRow(c, 8, {indented("links"), V(at(p.P, 0)), load});
        setRow(c, 9, {indented("rechts"), V(at(p.P, 1)), load});
        return c;
    }
    // The 18 rows are two dimensions, two groups of a heading and 2 directions, and two groups of
    // a heading and 4 corners: 2 + 3 + 3 + 5 + 5. A new row shifts the fixed row numbers after it.
    Cells c(3, 18);
    setRow(c, 0, {V("Fundamentlänge"), V(p.L), m});
    setRow(c, 1, {V("Fundamentbreite"), V(p.B), m});
    setRow(c, 2, {V("Biegesteifigkeit EI"), none, none});
    setRow(c, 3, {indented("Schnitt in y-Richtung"), V(at(p.EI, 0)), stiff});
    setRow(c, 4, {indented("Schnitt in x-Richtung"), V(at(p.EI, 1)), stiff});
    setRow(c, 5, {V("Anzahl der Abschnitte"), none, none});
    setRow(c, 6, {indented("in x-Richtung"), V(at(p.IT, 0)), none});
    setRow(c, 7, {indented("in y-Richtung"), V(at(p.IT, 1)), none});
    // Listed in the order of K 0 to 3, going round the plate from the front left corner. Both
    // bedding and load take their labels from here, so reordering relabels both.
    const char* corners[4] = {"links vorne", "rechts vorne", "recht hinten", "links hinten"};
    setRow(c, 8, {V("Bettungsmodul"), none, none});
    for (int k = 0; k < 4; ++k)
        setRow(c, 9 + k, {indented(corners[k]), V(at(p.KM, k)), bed});
    setRow(c, 13, {V("Verteilte Belastung"), none, none});
    for (int k = 0; k < 4; ++k)
        setRow(c, 14 + k, {indented(corners[k]), V(at(p.P, k)), load});
    return c;
}

EdgeValues readEdgeValues(store::clsDATEN& E2_3, bool plate)
{
    // Kept as Variants, separate from the floats in PageData, where an empty value has already
    // become 0. For a beam the elements with index 1 stay unset, and edgeLoadBody does not use
    // them there.
    EdgeValues v;
    for (int k = 0; k < (plate ? 2 : 1); ++k) {
        const store::Selection key(QStringLiteral("K"), V(static_cast<int16_t>(k)));
        E2_3.DTVV(QStringLiteral("Q0"), v.Q0[k], key);
        E2_3.DTVV(QStringLiteral("M0"), v.M0[k], key);
        E2_3.DTVV(QStringLiteral("QN"), v.QN[k], key);
        E2_3.DTVV(QStringLiteral("MN"), v.MN[k], key);
    }
    return v;
}

TableLayout edgeLoadLayout(int16_t BVERF)
{
    TableLayout t;
    t.ERU = 3;
    // The five widths are edge, x, y, load and moment; the beam has no y column. edgeLoadHead and
    // edgeLoadBody must list their cells in the same order.
    if (BVERF == 1) {
        t.ELSB = {8, 11, 11, 14, 14};
        t.ELGIT = {2, 1, 2, 2};
    } else {
        t.ELSB = {12, 12, 14, 14};
        t.ELGIT = {2, 2, 2};
    }
    loadColumns(t, t.ELSB.size());
    t.fontSize = 8;
    t.title = QStringLiteral("Randlasten und Randmomente");
    return t;
}

Cells edgeLoadHead(int16_t BVERF)
{
    if (BVERF == 1) {
        // Two rows: the names, then the units, with no unit under the edge name.
        Cells c(5, 2);
        setRow(c, 0, {V("Rand"), V("x"), V("y"), V("Q"), V("M")});
        setRow(c, 1, {V(), V("[m]"), V("[m]"), V("[kN/m]"), V("[kNm/m]")});
        return c;
    }
    Cells c(4, 2);
    setRow(c, 0, {V("Rand"), V("x"), V("Q"), V("M")});
    setRow(c, 1, {V(), V("[m]"), V("[kN/m]"), V("[kNm/m]")});
    return c;
}

Cells edgeLoadBody(const PageData& p, const EdgeValues& v)
{
    // Each edge shows the one coordinate that is fixed along it and a dash for the other. Loads
    // and moments appear with the sign they are stored with, not turned into the point load and
    // moment that the views draw.
    const V dash(kDash), zero(int16_t(0));
    if (p.plate()) {
        Cells c(5, 4);
        setRow(c, 0, {V("l.R."), zero, dash, v.Q0[0], v.M0[0]});
        setRow(c, 1, {V("r.R"), V(p.L), dash, v.QN[0], v.MN[0]});
        setRow(c, 2, {V("v.R"), dash, zero, v.Q0[1], v.M0[1]});
        setRow(c, 3, {V("h.R."), dash, V(p.B), v.QN[1], v.MN[1]});
        return c;
    }
    Cells c(4, 2);
    setRow(c, 0, {V("l.R."), zero, v.Q0[0], v.M0[0]});
    setRow(c, 1, {V("r.R."), V(p.L), v.QN[0], v.MN[0]});
    return c;
}

TableLayout pointLoadLayout(int16_t BVERF)
{
    TableLayout t;
    t.ERU = 3;
    if (BVERF == 1) {
        // Six columns for the plate against four for the beam, which is why the plate also gets
        // the smaller font.
        t.ELSB = {7, 10, 10, 11, 11, 11};
        t.ELGIT = {2, 1, 2, 2, 1};
        t.fontSize = 7;
    } else {
        t.ELSB = {12, 12, 14, 14};
        t.ELGIT = {2, 2, 2};
        t.fontSize = 8;
    }
    loadColumns(t, t.ELSB.size());
    t.title = pointLoadTitle();
    return t;
}

Cells pointLoadHead(int16_t BVERF)
{
    if (BVERF == 1) {
        Cells c(6, 2);
        setRow(c, 0, {V("Lfd."), V("x"), V("y"), V("P{t,1}"), V("M{t,1}x"), V("M{t,1}y")});
        setRow(c, 1, {V("Nr."), V("[m]"), V("[m]"), V("[kN]"), V("[kNm]"), V("[kNm]")});
        return c;
    }
    Cells c(4, 2);
    setRow(c, 0, {V("Lfd."), V("x"), V("P{t,1}x"), V("M{t,1}x")});
    setRow(c, 1, {V("Nr."), V("m"), V("[kN]"), V("[kNm]")});
    return c;
}

Cells pointLoadBody(const PageData& p)
{
    const int columns = p.plate() ? 6 : 4;
    // A set without point loads gets one row of dashes, so the body has a row in either case.
    if (p.AN <= 0) {
        Cells c(columns, 1);
        for (int i = 0; i < columns; ++i)
            c(i, 0) = V(kDash);
        return c;
    }
    // One row per running number, not per stored row: numbers 0, 1 and 4 give five rows, with 2
    // and 3 shown as zeros.
    Cells c(columns, p.MAXI + 1);
    for (int i = 0; i <= p.MAXI; ++i) {
        if (p.plate())
            setRow(c, i, {V(static_cast<int16_t>(i)), V(at(p.X, i)), V(at(p.Y, i)), V(at(p.PE3, i)),
                          V(at(p.MX, i)), V(at(p.MY, i))});
        else
            setRow(c, i, {V(static_cast<int16_t>(i)), V(at(p.X, i)), V(at(p.PE3, i)), V(at(p.MX, i))});
    }
    return c;
}

QString pointLoadTitle(int first, int last, int count)
{
    QString t = QStringLiteral("Punktlasten und Punktmomente");
    // The numbers count from 0 and last is included, so the range is added only when a part of the
    // rows is shown. Of 40 rows, 0 to 39 leaves the plain title, while 0 to 19 adds "(Nr. 0–19 von
    // 40)". A negative first, or a last below first, also leaves it plain.
    if (first >= 0 && last >= first && (first > 0 || last + 1 < count))
        t += QStringLiteral(" (Nr. %1–%2 von %3)").arg(first).arg(last).arg(count);
    return t;
}

} // namespace pages::input
