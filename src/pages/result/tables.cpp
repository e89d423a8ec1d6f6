/*
 * Turns the loaded page fields, and values read from the database on the spot, into three-column
 * cell arrays. BVERF picks the beam layout (0) or the plate layout (1). The general data place
 * each line at a fixed row number, so the array's declared height and the row numbers have to
 * change together. The extreme values come from the fields alone and derive their height from the
 * list of quantities.
 */
#include "pages/result/tables.h"

#include "platform/vb/runtime.h"

namespace pages::result {

namespace {

// The labels and units hold umlauts and superscripts, so the literals must be decoded as UTF-8;
// read as Latin-1, "ä" would turn into two characters.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Leaves the value or unit cell unassigned when its argument is empty. That is how a subheading
// such as "Bettungsmodul" gets a label and nothing beside it.
void row(Cells& c, int r, const QString& label, const vb::Variant& value, const QString& unit)
{
    c(0, r) = vb::Variant(label);
    if (!value.isEmpty())
        c(1, r) = value;
    if (!unit.isEmpty())
        c(2, r) = vb::Variant(unit);
}

vb::Variant read(store::clsDATEN& a, const char* column, const store::Selection& sel = {})
{
    vb::Variant v;
    a.DTVV(QString::fromLatin1(column), v, sel);
    return v;
}

// Reads the column from the row whose K matches. What K means depends on the column: for EI and IT
// it is the direction, for KM and P the beam's end (0 left, 1 right).
vb::Variant k(store::clsDATEN& a, const char* column, int16_t K)
{
    return read(a, column, store::Selection(QStringLiteral("K"), vb::Variant(K)));
}

// The load sums with one decimal, as the engineer reads them.
vb::Variant oneDecimal(const vb::Variant& v)
{
    return vb::Variant(vb::Format(v, QStringLiteral("0.0")));
}

} // namespace

Cells generalDataHead()
{
    Cells c(3, 1);
    c(0, 0) = vb::Variant(QStringLiteral("Allgemeine Daten"));
    return c;
}

Cells generalDataBody(const PageFields& f, Accessors& a)
{
    const QString indent = QStringLiteral("    ");
    if (f.BVERF == 0) {
        // The height must equal the highest row number below plus one: rows 0 to 11 make 12.
        Cells c(3, 12);
        row(c, 0, s("Balkenlänge"), vb::Variant(f.L), QStringLiteral("m"));
        row(c, 1, s("Balkenbreite"), vb::Variant(f.B), QStringLiteral("m"));
        // Stiffness and bedding as entered and stored (MNm², MN/m³).
        row(c, 2, QStringLiteral("Biegesteifigkeit EI"), k(a.E2_1, "EI", 0), s("MNm²"));
        row(c, 3, QStringLiteral("Anzahl der Abschnitte"), k(a.E2_1, "IT", 0), {});
        row(c, 4, QStringLiteral("Bettungsmodul"), {}, {});
        row(c, 5, indent + QStringLiteral("links"), k(a.E2_2, "KM", 0), s("MN/m³"));
        row(c, 6, indent + QStringLiteral("rechts"), k(a.E2_2, "KM", 1), s("MN/m³"));
        row(c, 7, QStringLiteral("Verteilte Belastung"), {}, {});
        row(c, 8, indent + QStringLiteral("links"), k(a.E2_2, "P", 0), s("kN/m²"));
        row(c, 9, indent + QStringLiteral("rechts"), k(a.E2_2, "P", 1), s("kN/m²"));
        row(c, 10, QStringLiteral("Summe Vertikallasten"), oneDecimal(read(a.A1, "SP")), QStringLiteral("kN"));
        row(c, 11, QStringLiteral("Rechn. Sohldruckkraft"), oneDecimal(read(a.A1, "SPS")), QStringLiteral("kN"));
        return c;
    }
    if (f.BVERF == 1) {
        Cells c(3, 10);
        row(c, 0, s("Plattenlänge"), vb::Variant(f.L), QStringLiteral("m"));
        row(c, 1, QStringLiteral("Plattenbreite"), vb::Variant(f.B), QStringLiteral("m"));
        row(c, 2, QStringLiteral("Biegesteifigkeit EI"), {}, {});
        // K 0 belongs to the cut in y-direction and K 1 to the cut in x-direction, whereas for IT
        // below K 0 counts the sections in x. Swapping them would mislabel the stiffnesses.
        row(c, 3, indent + QStringLiteral("Schnitt in y-Richtung"), k(a.E2_1, "EI", 0), s("MNm²"));
        row(c, 4, indent + QStringLiteral("Schnitt in x-Richtung"), k(a.E2_1, "EI", 1), s("MNm²"));
        row(c, 5, QStringLiteral("Anzahl der Abschnitte"), {}, {});
        row(c, 6, indent + QStringLiteral("in x-Richtung"), k(a.E2_1, "IT", 0), {});
        row(c, 7, indent + QStringLiteral("in y-Richtung"), k(a.E2_1, "IT", 1), {});
        row(c, 8, QStringLiteral("Summe Vertkallasten"), oneDecimal(read(a.A1, "SP")), QStringLiteral("kN"));
        row(c, 9, QStringLiteral("Rechn. Sohldruckkraft"), oneDecimal(read(a.A1, "SPS")), QStringLiteral("kN"));
        return c;
    }
    // Keeps the three columns but holds no rows, so a caller still gets a table of the usual
    // shape.
    return Cells(3, 0);
}

Extremes extremesOf(const std::vector<float>& v)
{
    Extremes e;
    if (v.empty())
        return e;
    // Starting from the first element rather than 0 keeps the result right when all values share a
    // sign: for -3 and -1 the maximum is -1, not 0.
    e.max = e.min = v.front();
    for (float x : v) {
        if (x > e.max)
            e.max = x;
        if (x < e.min)
            e.min = x;
    }
    return e;
}

Cells extremeValuesBody(const PageFields& f)
{
    struct Quantity {
        const char* maxLabel;
        const char* minLabel;
        // Borrowed from f, not copied, so the list is valid only while f lives.
        const std::vector<float>* values;
        const char* unit;
    };
    std::vector<Quantity> q;
    if (f.BVERF == 0) {
        q = {{"s{t,3}max", "s{t,3}min", &f.F, "mm"},
             {"Q{t,3}max", "Q{t,3}min", &f.Q, "kN/m"},
             {"M{t,3}max", "M{t,3}min", &f.M, "kNm/m"}};
    } else if (f.BVERF == 1) {
        q = {{"Q{t,5}x,max", "Q{t,5}x,min", &f.QX.values(), "kN/m"},
             {"Q{t,5}y,max", "Q{t,5}y,min", &f.QY.values(), "kN/m"},
             {"M{t,5}x,max", "M{t,5}x,min", &f.MXR.values(), "kNm/m"},
             {"M{t,5}y,max", "M{t,5}y,min", &f.MYR.values(), "kNm/m"},
             {"q{t,3}max", "q{t,3}min", &f.SG.values(), "kN/m²"},
             {"s{t,3}max", "s{t,3}min", &f.FG.values(), "mm"}};
    }
    // Each quantity takes two rows, maximum then minimum: 3 quantities give 6 rows, 6 give 12, and
    // another method's empty list gives none.
    Cells c(3, int(q.size() * 2));
    int r = 0;
    for (const Quantity& x : q) {
        const Extremes e = extremesOf(*x.values);
        row(c, r++, s(x.maxLabel), vb::Variant(e.max), s(x.unit));
        row(c, r++, s(x.minLabel), vb::Variant(e.min), s(x.unit));
    }
    return c;
}

} // namespace pages::result
