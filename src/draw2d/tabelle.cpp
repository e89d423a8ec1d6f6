/*
 * Draws a ruled table in separate calls for head, body and foot, each placed below the heights
 * that the earlier parts stored, so head, body, foot is the order to call them in. TABELLE settles
 * column count, total width and row height, then hands over to kopf, rumpf or fuss, which run
 * their drawing steps through the one error scope in scope_ and stop once it has been left. The
 * body picks its window of rows and computes the column statistics that the foot later writes into
 * its own cells. Body and foot texts go through zelle, which measures them, shrinks the font where
 * needed and writes by schreiben.
 */
#include "draw2d/tabelle.h"

#include "platform/vb/boxtexts.h"
#include "draw2d/alignedtext.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"

#include <cmath>

namespace draw2d {

using surface::BoxKind;
using vb::Variant;

// Negative sizes count as 0. cells_ is declared after both counts, so it can be sized from their
// clamped values.
TABELLENDATEN::TABELLENDATEN(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_))
{
}

// Cells lie column after column: with 4 rows, (2, 1) is element 2 * 4 + 1 = 9.
vb::Variant& TABELLENDATEN::operator()(int column, int row)
{
    // Each index is checked by itself, since a row too large could still give a valid element:
    // with 4 rows, (0, 4) would be the cell (1, 0).
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        vb::raise(vb::err::Subscript);
    return cells_[static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row)];
}

const vb::Variant& TABELLENDATEN::operator()(int column, int row) const
{
    // Casting const away is harmless here, as the other operator only checks and returns a
    // reference.
    return const_cast<TABELLENDATEN&>(*this)(column, row);
}

namespace {

const QString kError = vb::kLaufzeitError + QStringLiteral(": ");

// The least room between a body or foot cell's text and its column's edges, in mm: clear of
// a one-pixel rule on the screen.
constexpr float kCellMargin = 0.3f;

// Element access for the per-column settings. Callers set those arrays with lengths of their own,
// so one shorter than the drawn columns raises Subscript here instead of being read past its end.
template <typename T>
const T& at(const std::vector<T>& v, int i)
{
    if (i < 0 || static_cast<size_t>(i) >= v.size())
        vb::raise(vb::err::Subscript);
    return v[static_cast<size_t>(i)];
}

// A numeric setting of a Variant array; Empty counts as 0.
double number(const Variant& v)
{
    return v.isEmpty() ? 0.0 : vb::CDbl(v);
}

// The text of a body or foot cell: Null cannot be turned into text.
QString cellText(const Variant& v, const QString& pattern)
{
    if (v.isNull())
        vb::raise(vb::err::InvalidNull);
    return pattern.isEmpty() ? vb::CStr(v) : vb::Format(v, pattern);
}

// Whether a statistics cell ends the column's values: Empty, or a number equal to 0.
bool endsValues(const Variant& v)
{
    if (v.isEmpty())
        return true;
    if (v.type() == vb::VarType::String) {
        double d = 0;
        return vb::parseNumber(v.asString(), d) && d == 0.0;
    }
    return v.isNumeric() && vb::CDbl(v) == 0.0;
}

} // namespace

// Device and scroll bar are borrowed: the pointers are cleared, nothing is deleted.
clsTABELLE::~clsTABELLE()
{
    device_ = nullptr;
    bar_ = nullptr;
    slots_ = FontSlots{};
}

surface::OutputSurface& clsTABELLE::device() const
{
    return vb::object(device_);
}

void clsTABELLE::setEOBJEKT(surface::OutputSurface* device)
{
    // Stored first, because device() and the font call below read device_.
    device_ = device;
    const surface::PixelProbe p = surface::probePixels(this->device());
    // Pixels per unit: 400 pixels over a scale from 0 to 100 give 4.
    xPixel_ = vb::divideSingle(p.pixelWidth, p.right - p.left);
    yPixel_ = vb::divideSingle(p.pixelHeight, p.bottom - p.top);
    // Binding a device resets the font, so a font of the caller's own is set after this call.
    SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0);
}

// For three widths n is 2: ELGIT and ELMW get 3 Empty entries, ELGITLEER gets 2. ELA and ELFORMAT
// are left as they are and must cover the drawn columns by themselves.
void clsTABELLE::setELSB(std::vector<float> v)
{
    // Taken before the move below empties v; the test for empty keeps size() - 1 from wrapping
    // round.
    const size_t n = v.empty() ? 0 : v.size() - 1; // upper bound
    elsb_ = std::move(v);
    elgit_.assign(n + 1, Variant());
    elgitleer_.assign(n, Variant());
    elmw_.assign(n + 1, Variant());
}

void clsTABELLE::LINIENEINSTELLUNGEN(PenArgs& a)
{
    setPen(device_, xPixel_, a, vb::kLaufzeitError + QStringLiteral(" "));
}

void clsTABELLE::LINIENEINSTELLUNGEN(int16_t LINIENART, float LINIENBREITE, int32_t FARBE)
{
    PenArgs a{LINIENART, LINIENBREITE, FARBE};
    LINIENEINSTELLUNGEN(a);
}

void clsTABELLE::SCHRIFTEINSTELLUNGEN(const QString& SCHRIFTART, int16_t SCHRIFTGROESSE, bool FETT,
                                      bool UNTERSTRICHEN, bool KURSIV, int32_t FARBE)
{
    setFont(device_, slots_, SCHRIFTART, SCHRIFTGROESSE, FETT, UNTERSTRICHEN, KURSIV, FARBE,
            vb::kLaufzeitError + QStringLiteral(":"));
}

// Widths 10, 20, 30 and a left edge at 2.5 give 32.5 for column 1. elsb_ is dereferenced
// unchecked, so this may run only after TABELLE has found the widths set.
float clsTABELLE::rechteKante(int i) const
{
    float x = exdl_ + erl_;
    for (int k = 0; k <= i; ++k)
        x += at(*elsb_, k);
    return x;
}

void clsTABELLE::TABELLE(TABELLENDATEN& X, int16_t POSITION)
{
    vb::ErrorScope scope(kError, QStringLiteral("Tabelle"));
    // scope_ points to a local object. The guard is declared after it, so it is destroyed first
    // and clears the pointer on every way out.
    struct Guard {
        vb::ErrorScope*& s;
        ~Guard() { s = nullptr; }
    } guard{scope_};
    scope_ = &scope;

    // A return inside a step ends that step only; this flag tells the later steps and the code
    // after them that there are no widths.
    bool widths = true;
    int nsp = 0, nze = 0;
    scope.run({
        [&] {
            if (!elsb_) {
                widths = false;
                vb::MsgBox(QStringLiteral("Angabe der Spaltenbreiten in Objekt ") + device().name()
                               + QStringLiteral(" fehlt !"),
                           vb::vbExclamation | vb::vbOKOnly, QStringLiteral("Tabelle"));
                return;
            }
            // Columns without a width, and widths without a column, are left out.
            nsp = std::min(static_cast<int>(elsb_->size()), X.columns());
            float w = 0;
            for (int i = 0; i < nsp; ++i)
                w += (*elsb_)[static_cast<size_t>(i)];
            tabellenbreite_ = w;
        },
        [&] {
            if (widths)
                nze = X.rows();
        },
        [&] {
            // The measured height stays in ezh_, so the parts drawn afterwards keep the same row
            // height even when the font changes in between.
            if (widths && ezh_ <= 0)
                ezh_ = device().textHeight(QStringLiteral("X"));
        },
    });
    if (!widths || scope.left())
        return;
    // Distance from one row to the next: row height 4 and EZA 1.5 give 6.
    const float p = ezh_ * eza_;
    if (POSITION == Rumpf)
        rumpf(X, nsp, nze, p);
    else if (POSITION == Fuss)
        fuss(X, nsp, nze, p);
    else
        kopf(X, nsp, nze, p);
}

// Draws two boxes, the outer one 0.5 outside the inner on all sides, hence W + 1 and h + 1. With t
// = 10 and h = 20 the inner box runs from 10 to 30, the outer from 9.5 to 30.5.
void clsTABELLE::rahmen(float t, float h)
{
    const float x0 = exdl_ + erl_;
    const float W = tabellenbreite_;
    if (!scope_->step([&] { device().line(x0, t, x0 + W, t + h, {}, BoxKind::Box); }))
        return;
    scope_->run([&] {
        device().line(x0 - 0.5f, t - 0.5f, x0 - 0.5f + (W + 1), t - 0.5f + (h + 1), {}, BoxKind::Box);
    });
}

// Draws the rules between the columns; the last column gets none, as the frame closes it. start
// and length need an entry for every boundary.
void clsTABELLE::spaltenlinien(int nsp, const std::vector<float>& start,
                               const std::vector<float>& length)
{
    for (int i = 0; i + 1 < nsp && !scope_->left(); ++i) {
        scope_->run([&] {
            const double g = number(at(elgit_, i));
            const float x = rechteKante(i);
            const float y = start[static_cast<size_t>(i)];
            const float l = length[static_cast<size_t>(i)];
            // A double rule takes this line as its first and adds the second 0.5 to the right.
            if (g >= 1)
                device().line(x, y, x, y + l);
            if (g == 2)
                device().line(x + 0.5f, y, x + 0.5f, y + l);
        });
    }
}

void clsTABELLE::kopf(const TABELLENDATEN& X, int nsp, int nze, float p)
{
    const float x0 = exdl_ + erl_;
    const float y0 = eydo_ + ero_;
    // Margin above and below, nze - 1 row steps and one row height: 3 rows with ERZ 1.5, p 6 and
    // height 4 give 3 + 12 + 4 = 19. Body and foot are placed by this value.
    if (!scope_->step([&] { kopfhoehe_ = 2 * erz_ + static_cast<float>(nze - 1) * p + ezh_; }))
        return;
    rahmen(y0, kopfhoehe_);
    if (scope_->left())
        return;
    if (nsp > 1) {
        std::vector<float> start(static_cast<size_t>(nsp), y0), length(static_cast<size_t>(nsp), 0);
        for (int i = 0; i + 1 < nsp && !scope_->left(); ++i) {
            scope_->run([&] {
                const double k = number(at(elgitleer_, i));
                auto& s = start[static_cast<size_t>(i)];
                auto& l = length[static_cast<size_t>(i)];
                // k is the number of top rows the rule leaves out: 0 gives the full height, all
                // rows give length 0.
                if (k == 0) {
                    l = kopfhoehe_;
                } else if (k == nze) {
                    l = 0;
                } else {
                    const float kf = static_cast<float>(k);
                    // Starts below the spanned rows and still ends at the head's lower edge. With
                    // y0 2.5, k 1, row height 4, ERZ 1.5 and head height 19 it starts at 9 and is
                    // 12.5 long, ending at 21.5.
                    s = y0 + kf * ezh_ + erz_ + 1;
                    l = kopfhoehe_ - kf * ezh_ - erz_ - 1;
                }
            });
        }
        spaltenlinien(nsp, start, length);
    }
    for (int j = 0; j < nze && !scope_->left(); ++j) {
        const float Y = y0 + erz_ + ezh_ + static_cast<float>(j) * p;
        float L = x0;
        for (int i = 0; i < nsp && !scope_->left(); ++i) {
            scope_->run([&] {
                const int k = i;
                float w = at(*elsb_, k);
                // While the rule after column i leaves out row j, the cell takes in the next
                // column too. With ELGITLEER {1, 0}, row 0 joins columns 0 and 1 under the text of
                // column 0, while row 1 keeps them apart. i is the loop's own counter, captured by
                // reference, so the joined columns are not drawn again.
                while (i < nsp - 1 && number(at(elgitleer_, i)) > j) {
                    ++i;
                    w += at(*elsb_, i);
                }
                TEXT(L + w / 2, Y - 1.5f, X(k, j), 1, 1);
                L += w;
            });
        }
    }
}

// Sets eez_, elz_ and rumpfhoehe_ for the body. It needs kopfhoehe_ from the head, as the bar and
// its room start below it.
void clsTABELLE::zeilenfenster(int nze, float p)
{
    const auto alleZeilen = [&] { return 2 * erz_ + static_cast<float>(nze - 1) * p + ezh_; };
    if (!bar_) {
        eez_ = 0;
        elz_ = vb::checkedInt(nze - 1);
        rumpfhoehe_ = alleZeilen();
        return;
    }
    // The first row of the window from the bar's position, and its last row.
    const auto fenster = [&](int nv) {
        // nv is the number of rows shown less one, so nze - 1 - nv is the highest possible first
        // row. With 100 rows, nv 19 and the bar half way, first is 0.5 * 80 = 40 and last is 59;
        // at the end of the bar they are 80 and 99.
        const double anteil = vb::Round(vb::divide(bar_->Value(), bar_->Max() - bar_->Min()), 3);
        int16_t first = vb::CInt(Variant(anteil * (nze - 1 - nv)));
        if (first < 0)
            first = 0;
        eez_ = first;
        int last = first + nv;
        if (last >= nze)
            last = nze - 1;
        elz_ = vb::checkedInt(last);
    };
    // The index of the last row that fits into a bar of the given height: row i ends
    // erz + ezh - 0.5 + i * p below the bar's top, which lies 0.5 below the head. Screen and
    // printer walk the same way, so the printout shows the rows the screen shows.
    const auto letzteZeile = [&](float hoehe) {
        // With ERZ 1.5, row height 4 and p 6 the rows end at 5, 11, 17, 23, 29, 35, so a height of
        // 30 gives row 4. The result is -1 when not even row 0 fits.
        const float y0 = erz_ + ezh_ - 0.5f;
        for (int i = 0; i < nze; ++i)
            if (y0 + static_cast<float>(i) * p > hoehe)
                return i - 1;
        return nze - 1;
    };
    surface::OutputSurface& d = device();
    if (d.isPictureBox()) {
        const float sh = d.scaleHeight();
        const float top = ero_ + kopfhoehe_ + 0.5f;
        const float hoehe = sh - top - eru_;
        // Only at position 0 is it decided anew whether a bar is needed and where it stands; a
        // scrolled bar keeps its geometry and range, and just the window moves.
        if (bar_->Value() == 0) {
            eez_ = 0;
            elz_ = vb::checkedInt(nze - 1);
            rumpfhoehe_ = alleZeilen();
            // Everything fits between the margins: all rows are drawn and the bar is hidden, which
            // the printer branch reads later.
            if (sh > rumpfhoehe_ + kopfhoehe_ + ero_ + eru_) {
                bar_->setVisible(false);
                return;
            }
            bar_->setGeometry(erl_ + tabellenbreite_ + 1.5f, top, 5, hoehe);
            bar_->setMin(0);
            // The range is fixed rather than the row count, since fenster works with the share: a
            // large change of 2000 moves by a fifth of the rows that do not fit.
            bar_->setMax(10000);
            bar_->setLargeChange(2000);
            bar_->setSmallChange(300);
            bar_->setVisible(true);
            const int nv = letzteZeile(hoehe);
            elz_ = vb::checkedInt(nv);
            rumpfhoehe_ = 2 * erz_ + static_cast<float>(nv) * p + ezh_;
        } else {
            const int nv = letzteZeile(hoehe);
            fenster(nv);
            rumpfhoehe_ = 2 * erz_ + static_cast<float>(nv) * p + ezh_;
        }
    } else if (d.isPrinter()) {
        eez_ = 0;
        elz_ = vb::checkedInt(nze - 1);
        // A visible bar stands for a windowed display; its height, not the page's, decides how
        // many rows are printed.
        if (bar_->Visible())
            fenster(letzteZeile(bar_->Height()));
        rumpfhoehe_ = 2 * erz_ + static_cast<float>(elz_ - eez_) * p + ezh_;
    }
}

void clsTABELLE::rumpf(const TABELLENDATEN& X, int nsp, int nze, float p)
{
    const float x0 = exdl_ + erl_;
    const float y0 = eydo_ + ero_;
    // Comes first, as frame, rules and row loop all use the height and the window set here.
    if (!scope_->step([&] { zeilenfenster(nze, p); }))
        return;
    // With this offset of 0.5 the frames share their lines: the head's outer lower edge is the
    // body's inner upper edge.
    const float t = y0 + kopfhoehe_ + 0.5f;
    rahmen(t, rumpfhoehe_);
    if (scope_->left())
        return;
    if (nsp > 1)
        spaltenlinien(nsp, std::vector<float>(static_cast<size_t>(nsp), t),
                      std::vector<float>(static_cast<size_t>(nsp), rumpfhoehe_));
    for (int j = eez_; j <= elz_ && !scope_->left(); ++j) {
        // Counted from eez_, so the first row of the window stands at the top.
        const float Y = y0 + kopfhoehe_ + erz_ + ezh_ + static_cast<float>(j - eez_) * p;
        float L = x0;
        for (int i = 0; i < nsp && !scope_->left(); ++i) {
            const float w = (*elsb_)[static_cast<size_t>(i)];
            scope_->run([&] {
                const QString& pattern = at(elformat_, i);
                if (pattern == QLatin1String("SYMBOL"))
                    MARKE(L + w / 2, Y - ezh_ / 2, X(i, j));
                else
                    zelle(cellText(X(i, j), pattern), i, L, w, Y);
            });
            // Outside the step, so that a cell whose step breaks off does not shift the cells to
            // its right.
            L += w;
        }
    }
    // Covers all rows of X, not just the window, so scrolling does not change the foot's figures.
    if (!scope_->left())
        statistiken(X, nsp);
}

void clsTABELLE::fuss(TABELLENDATEN& X, int nsp, int nze, float p)
{
    const float x0 = exdl_ + erl_;
    const float y0 = eydo_ + ero_;
    if (!scope_->step([&] { fusshoehe_ = 2 * erz_ + static_cast<float>(nze - 1) * p + ezh_; }))
        return;
    // The same sharing of lines as between head and body: this is the lower edge of the body's
    // outer box.
    const float t = y0 + kopfhoehe_ + rumpfhoehe_ + 1;
    rahmen(t, fusshoehe_);
    if (scope_->left())
        return;
    if (nsp > 1)
        spaltenlinien(nsp, std::vector<float>(static_cast<size_t>(nsp), t),
                      std::vector<float>(static_cast<size_t>(nsp), fusshoehe_));
    for (int i = 0; i < nsp && !scope_->left(); ++i) {
        scope_->run([&] {
            // In columns marked 1 the foot's rows 0, 1 and 2 are overwritten with mean, deviation
            // and coefficient, as far as it has those rows; further rows stay the caller's. Before
            // any body has been drawn the statistics are empty and at raises Subscript.
            if (number(at(elmw_, i)) != 1)
                return;
            const std::vector<Variant>* stats[] = {&mittel_, &abweichung_, &koeffizient_};
            for (int r = 0; r < 3 && r < nze; ++r)
                X(i, r) = at(*stats[r], i);
        });
    }
    for (int j = 0; j < nze && !scope_->left(); ++j) {
        const float Y = y0 + kopfhoehe_ + rumpfhoehe_ + erz_ + ezh_ + static_cast<float>(j) * p;
        float L = x0;
        for (int i = 0; i < nsp && !scope_->left(); ++i) {
            const float w = (*elsb_)[static_cast<size_t>(i)];
            scope_->run([&] {
                const QString& pattern = at(elformat_, i);
                if (X(i, j).isNull())
                    vb::raise(vb::err::InvalidNull);
                zelle(vb::Format(X(i, j), pattern), i, L, w, Y);
            });
            L += w;
        }
    }
}

// Only measures and draws nothing, so it can be called again for each font size tried. Its results
// hold for the font the device has at that moment.
clsTABELLE::Zellentext clsTABELLE::zellentext(const QString& S, double ela, int column, float L,
                                              float w) const
{
    surface::OutputSurface& d = device();
    Zellentext t;
    if (ela == 3) {
        // The decimal separators of a column line up at L + w / 2 - D; D moves that place by
        // where the pattern has its point.
        const qsizetype P = S.indexOf(vb::currentLocale().decimal) + 1;
        // Width of the text up to and including the separator; a text without one has P = 0 and V
        // = 0 and starts at the anchor.
        const float V = d.textWidth(S.left(P));
        const QString& pattern = at(elformat_, column);
        const qsizetype Q = pattern.indexOf(QLatin1Char('.')) + 1;
        const qsizetype N = pattern.size();
        // Pattern "0.00" has its point in the middle (N 4, Q 2), so D is 0. For "##0.0" (N 5, Q 4)
        // and a width of 23, D is 10 * (2.5 - 4) / 5 = -3, which puts the separators 3 right of
        // the centre and leaves room for the longer integer part.
        const float D = static_cast<float>(
            (w / 2 - 1.5) * vb::divide(static_cast<double>(N) / 2 - static_cast<double>(Q),
                                       static_cast<double>(N)));
        t.x = L + w / 2 - D - V;
        t.arx = 0;
        t.anker = L + w / 2 - D;
        t.links = t.x;
        t.rechts = t.x + d.textWidth(stripMarkup(S));
        return t;
    }
    const float W = d.textWidth(stripMarkup(S));
    if (ela == 0) {
        t.x = L + 1.5f;
        t.links = t.anker = t.x;
        t.rechts = t.x + W;
    } else if (ela == 1) {
        t.x = t.anker = L + w / 2;
        t.links = t.x - W / 2;
        t.rechts = t.x + W / 2;
    } else {
        t.x = t.anker = L + w - 1.5f;
        t.links = t.x - W;
        t.rechts = t.x;
    }
    t.arx = static_cast<int16_t>(ela);
    return t;
}

bool clsTABELLE::kleinereSchrift(const QString& S, double ela, int column, float L, float w,
                                 const Zellentext& t, float links, float rechts)
{
    // The text scales about its anchor: the share of the size that keeps both ends inside.
    double r = 1;
    // Anchor 10, left end 0 and limit 2 allow (10 - 2) / (10 - 0) = 0.8 of the size. An anchor
    // that is itself the overhanging end gives 0, as no shrinking would move it.
    if (t.links < links)
        r = std::min(r, t.anker > t.links ? (t.anker - links) / (t.anker - t.links) : 0.0);
    if (t.rechts > rechts)
        r = std::min(r, t.rechts > t.anker ? (rechts - t.anker) / (t.rechts - t.anker) : 0.0);
    if (r <= 0)
        return false;
    // Whole device pixels from that share down; each size is measured, as text does not
    // scale exactly.
    surface::OutputSurface& d = device();
    const double dpi = d.dpiY();
    const long px0 = std::lround(static_cast<double>(d.fontSize()) * dpi / 72.0);
    // Starts at least one pixel below the present size: 12 pixels with a share of 0.8 start at 10,
    // with 0.99 at 11.
    for (long px = std::min(px0 - 1, static_cast<long>(std::ceil(static_cast<double>(px0) * r)));
         px >= 1; --px) {
        d.setFontSize(static_cast<double>(px) * 72.0 / dpi);
        const Zellentext k = zellentext(S, ela, column, L, w);
        if (k.links >= links && k.rechts <= rechts)
            return true;
    }
    // The device is left in the last size tried; zelle sets the font back.
    return false;
}

void clsTABELLE::zelle(const QString& S, int column, float L, float w, float Y)
{
    const double ela = number(at(ela_, column));
    // Any other alignment code, a fraction included, leaves the cell blank.
    if (ela != 0 && ela != 1 && ela != 2 && ela != 3)
        return;
    // A text may fill its column up to a margin off the column's edges; after a double rule
    // from the rule's second line.
    const bool doppelt = column > 0 && static_cast<size_t>(column - 1) < elgit_.size()
                         && number(elgit_[static_cast<size_t>(column - 1)]) == 2;
    // A column at 10 with width 20 offers 10.3 to 29.7, after a double rule 10.8 to 29.7.
    const float links = L + (doppelt ? 0.5f : 0.0f) + kCellMargin;
    const float rechts = L + w - kCellMargin;
    const Zellentext t = zellentext(S, ela, column, L, w);
    if (S.isEmpty() || (t.links >= links && t.rechts <= rechts)) {
        TEXT(t.x, Y - 1, S, t.arx, 1);
        return;
    }
    // A text wider than its room is drawn whole in a smaller font at the same anchor (the
    // right end of a right-aligned number stays where the column's numbers end), with the
    // markup's fonts made from that size. When no size gives it room, it goes as it stands.
    surface::OutputSurface& d = device();
    // Gives the device its former font back on every way out, also when drawing raises an error.
    struct Zurueck {
        surface::OutputSurface& d;
        surface::Font font;
        ~Zurueck() { d.setFont(font); }
    } zurueck{d, d.font()};
    if (!kleinereSchrift(S, ela, column, L, w, t, links, rechts)) {
        d.setFont(zurueck.font);
        TEXT(t.x, Y - 1, S, t.arx, 1);
        return;
    }
    // Slots of its own, so that slots_ keeps the normal size for the following cells.
    FontSlots klein;
    klein.rebuild(d.font());
    // Measured again, because the start of a separator-aligned text depends on its width in the
    // new font.
    const Zellentext k = zellentext(S, ela, column, L, w);
    schreiben(klein, k.x, Y - 1, S, k.arx, 1);
}

// Fills the three statistics for the drawn columns; columns not marked 1 in ELMW stay Empty.
void clsTABELLE::statistiken(const TABELLENDATEN& X, int nsp)
{
    const size_t n = static_cast<size_t>(std::max(nsp, 0));
    mittel_.assign(n, Variant());
    abweichung_.assign(n, Variant());
    koeffizient_.assign(n, Variant());
    const int R = X.rows() - 1;
    for (int i = 0; i < nsp && !scope_->left(); ++i) {
        scope_->run([&] {
            if (number(at(elmw_, i)) != 1)
                return;
            std::vector<float> werte;
            for (int j = 0; j <= R; ++j) {
                if (endsValues(X(i, j)))
                    break;
                werte.push_back(vb::CSng(X(i, j)));
            }
            const size_t k = static_cast<size_t>(i);
            // Figures are given only when every row has a value other than 0: of 5 rows with the
            // fourth Empty, 3 values are gathered and the column gets "-".
            if (static_cast<int>(werte.size()) == R + 1) {
                const Statistik s = STATISTIK(werte);
                mittel_[k] = s.mean;
                abweichung_[k] = s.deviation;
                koeffizient_[k] = s.coefficient;
            } else {
                mittel_[k] = abweichung_[k] = koeffizient_[k] = Variant(QStringLiteral("-"));
            }
        });
    }
}

// For 2, 4, 6 the sums are 12 and 56, the mean is 4, q is 56 - 3 * 16 = 8, the deviation is sqrt(8
// / 2) = 2 and the coefficient 0.5.
clsTABELLE::Statistik clsTABELLE::STATISTIK(const std::vector<float>& values)
{
    const int n = static_cast<int>(values.size());
    float s1 = 0, s2 = 0;
    for (float v : values) {
        s1 = vb::checkedSingle(static_cast<double>(s1) + v);
        s2 = vb::checkedSingle(static_cast<double>(s2) + static_cast<double>(v) * v);
    }
    Statistik r;
    r.mean = vb::divideSingle(s1, static_cast<float>(n));
    const double q = static_cast<double>(s2) - n * static_cast<double>(r.mean) * r.mean;
    // Rounding can push q slightly below 0 for nearly equal values, where sqrt would give NaN; a
    // single value would divide by 0. Both get deviation 0.
    r.deviation = (q > 0 && n > 1) ? static_cast<float>(std::sqrt(q / (n - 1))) : 0.0f;
    if (r.mean == 0)
        r.coefficient = Variant(QStringLiteral("-"));
    else
        r.coefficient = r.deviation / r.mean;
    return r;
}

void clsTABELLE::MARKE(float x, float y, const vb::Variant& code)
{
    // An Empty cell keeps code 0 and so draws marker 0; text that is no number draws nothing.
    double c = 0;
    if (code.type() == vb::VarType::String) {
        if (!vb::parseNumber(code.asString(), c))
            return;
    } else if (!code.isEmpty()) {
        if (!code.isNumeric())
            return;
        c = vb::CDbl(code);
    }
    static const int colours[8][3] = {{0, 0, 255},   {0, 255, 0}, {0, 255, 255}, {255, 0, 0},
                                      {255, 0, 255}, {0, 180, 0}, {0, 0, 180},   {0, 0, 0}};
    // Also guards the index into colours: only whole numbers from 0 to 7 get past.
    if (c != std::floor(c) || c < 0 || c > 7)
        return;
    const int k = static_cast<int>(c);
    surface::OutputSurface& d = device();
    const int32_t saved = d.foreColor();
    const int32_t colour = vb::RGB(colours[k][0], colours[k][1], colours[k][2]);
    d.setForeColor(colour);
    if (k == 3) {
        d.setFillColor(colour);
        d.setFillStyle(surface::fsSolid);
        d.circle(x, y, 0.7f);
        // The fill is set to transparent and colour 0, not to what it was before; only the fore
        // colour is saved and put back.
        d.setFillStyle(surface::fsTransparent);
        d.setFillColor(0);
    } else if (k == 7) {
        d.pset(x, y);
    } else {
        pointSymbol(d, k, x, y);
    }
    d.setForeColor(saved);
}

void clsTABELLE::TEXT(float x, float y, const vb::Variant& text, int16_t ARX, int16_t ARY)
{
    schreiben(slots_, x, y, vb::textOf(text), ARX, ARY);
}

// All texts of the table end here, those in slots_ as well as those in a cell's smaller font.
void clsTABELLE::schreiben(FontSlots& schriften, float x, float y, const QString& text, int16_t ARX,
                           int16_t ARY)
{
    MarkupOptions o;
    o.symbols = false;
    alignedText(device_, schriften, x, y, text, ARX, ARY, o);
}

// Uses only the placement values, so it does not depend on which parts have been drawn. With EYDO
// 10, ERO 2.5 and ERZ 1.5 the title's bottom is at 9.5.
void clsTABELLE::TITEL(const vb::Variant& TXT)
{
    TEXT(exdl_ + erl_, eydo_ + ero_ - erz_ - 1.5f, TXT, 0, 2);
}

// Adds up the stored part heights, so it comes after the last part. A foot never drawn adds 0, but
// one drawn earlier with this object still counts.
void clsTABELLE::FUSSNOTE(const vb::Variant& TXT)
{
    TEXT(exdl_ + erl_ + 1.5f, eydo_ + ero_ + kopfhoehe_ + rumpfhoehe_ + fusshoehe_ + erz_ + 1.5f,
         TXT, 0, 0);
}

} // namespace draw2d
