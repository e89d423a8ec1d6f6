/*
 * Drives an editable table grid whose columns are described by parallel lists of captions, types,
 * formats, limits and alignments. Binding a grid comes first, because it sizes those lists, fills
 * in defaults and runs the setters that depend on them. The index setters supply start and end
 * values for the numbering, which runs again whenever rows are added or removed. Editing has two
 * halves joined by a remembered cell: one opens a text or combo overlay, the other checks, formats
 * and writes back its text. Work runs as steps of an error scope, so a failed step shows a box and
 * the user decides whether the rest goes on.
 */
#include "input/clsflx.h"

#include "platform/vb/boxtexts.h"
#include "input/valuecheck.h"

#include "draw2d/markup.h"

#include "platform/vb/errorscope.h"
#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/vb/runtime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <cmath>

namespace input {

namespace {

const QString kPrefix = vb::kLaufzeitError + QStringLiteral(": ");
constexpr float kTwipsPerMm = static_cast<float>(surface::kTwipsPerMm);

QString text(const vb::Variant& v) { return vb::CStr(v); }

// Empty counts as single precision too, so an unset width takes the same path as an Integer.
bool isSinglePrecision(const vb::Variant& v)
{
    switch (v.type()) {
    case vb::VarType::Boolean:
    case vb::VarType::Integer:
    case vb::VarType::Single:
    case vb::VarType::Empty: return true;
    default: return false;
    }
}

// Millimetres to whole twips: Integer and Single widths multiply in single precision,
// anything else in double precision; halves round to even.
int32_t widthTwips(const vb::Variant& mm)
{
    double product;
    // The single product is rounded to a float before it is widened, so it can differ in the last
    // digits from the double one and tip a half the other way.
    if (isSinglePrecision(mm))
        product = double(vb::CSng(mm) * kTwipsPerMm);
    else
        product = vb::CDbl(mm) * double(kTwipsPerMm);
    // Round has already made the value whole, so CLng only converts it and checks its range. A
    // width of 10 mm gives 567 twips.
    return vb::CLng(vb::Variant(vb::Round(product)));
}

int alignmentCode(const vb::Variant& v, int current)
{
    const double a = elementNumber(v);
    if (a == 0)
        return grid::AlignLeftCenter;
    if (a == 1)
        return grid::AlignCenterCenter;
    if (a == 2)
        return grid::AlignRightCenter;
    // An unknown code hands back the present alignment, so the caller can set the result without
    // testing it.
    return current;
}

QClipboard* clipboard() { return QGuiApplication::clipboard(); }

} // namespace

clsFLX::clsFLX() { last_.fill(0); }

// The session is kept because EFLXK passes it on when it creates a coupled editor.
clsFLX::clsFLX(const store::Session& session) : session_(session) { last_.fill(0); }

clsFLX::~clsFLX() = default;

grid::GridModel& clsFLX::grid() const
{
    // An unbound editor raises here instead of following a null pointer; inside a step the error
    // scope turns that into a message box.
    if (!flx_)
        vb::raise(vb::err::ObjectVariable);
    return flx_->model();
}

double clsFLX::gridLeft() const
{
    if (!flx_)
        vb::raise(vb::err::ObjectVariable);
    return flx_->leftTwips();
}

double clsFLX::gridTop() const
{
    if (!flx_)
        vb::raise(vb::err::ObjectVariable);
    return flx_->topTwips();
}

// ------------------------------------------------------------------------ bound controls

void clsFLX::EFLX(grid::GridWidget* g)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / FLX"));
    FlxValue widths;
    // The order matters: the pointer must be set before grid() works, and ELSB needs the width
    // list built in the second step. One data row below the fixed rows is the starting size.
    s.run({
        [&] { flx_ = g; },
        [&] {
            // The column count comes from the grid as it stands, with 15 mm for each column; ELSB
            // then derives the same count from the list.
            VariantList w(size_t(grid().cols()), vb::Variant(int16_t(15)));
            widths = FlxValue::variantArray(std::move(w));
        },
        [&] { grid().setRows(grid().fixedRows() + 1); },
        [&] { ELSB(widths); },
        [&] { det_ = -1; },
    });
}

clsFLX* clsFLX::EFLXK()
{
    // Created on first request and left unbound, so the result is not null but its EFLX() may be.
    // Callers test that before they touch the coupled grid.
    if (!flxk_) {
        ownFlxk_ = std::make_unique<clsFLX>(session_);
        flxk_ = ownFlxk_.get();
    }
    return flxk_;
}

void clsFLX::EFLXK(clsFLX* coupled)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / FLXK"));
    s.run([&] {
        flxk_ = coupled;
        // The own editor is freed once another pointer replaces it, but not when it is passed back
        // in. After a null the next call of the getter creates a fresh one.
        if (coupled != ownFlxk_.get())
            ownFlxk_.reset();
    });
}

void clsFLX::ETXT(grid::TextOverlay* t)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / TXT"));
    // Each step tests the pointer again, because after an error box the following steps can still
    // run. The overlay ends up hidden, which is the state openOverlay looks for before it starts
    // an edit.
    s.run({
        [&] { txt_ = t; },
        [&] { if (!txt_) vb::raise(vb::err::ObjectVariable); txt_->setFrame(true); },
        [&] { if (!txt_) vb::raise(vb::err::ObjectVariable); txt_->setText(QString()); },
        [&] { if (!txt_) vb::raise(vb::err::ObjectVariable); txt_->hide(); },
    });
}

void clsFLX::ECBO(grid::ComboOverlay* c)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / CBO"));
    // Same pattern as for the text overlay: the empty edit text and the hidden state mean that no
    // edit is in progress.
    s.run({
        [&] { cbo_ = c; },
        [&] { if (!cbo_) vb::raise(vb::err::ObjectVariable); cbo_->setFrame(true); },
        [&] { if (!cbo_) vb::raise(vb::err::ObjectVariable); cbo_->setEditText(QString()); },
        [&] { if (!cbo_) vb::raise(vb::err::ObjectVariable); cbo_->hide(); },
    });
}

void clsFLX::EPIC(surface::PictureBox* p)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / PIC"));
    auto pic = [&]() -> surface::PictureBox& {
        return vb::object(pic_);
    };
    // Grid positions are in twips while the picture moves in pixels, hence the division.
    const double tpp = grid::twipsPerPixel();
    // Left and top are set in separate steps, each keeping the other coordinate, so a failure in
    // one does not lose the other.
    s.run({
        [&] { pic_ = p; },
        [&] { pic(); }, // Appearance: the picture is drawn flat
        [&] { pic().surface().setAutoRedraw(true); },
        [&] { pic(); }, // BorderStyle 0: no frame
        [&] { pic().move(int(std::lround((gridLeft() + 28.35) / tpp)), pic().y()); },
        [&] { pic().surface().setScaleMode(surface::smTwips); },
        [&] { pic().move(pic().x(), int(std::lround((gridTop() + 28.35) / tpp))); },
    });
}

// ------------------------------------------------------------------------ descriptor

void clsFLX::ELSB(const FlxValue& widths)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LSB"));
    int cols = 0;
    // The later loops rely on these steps: the column count comes from the width list, so an upper
    // bound of 4 makes five columns. It is read back from the grid, and if the user cancels the
    // default lists are not touched.
    if (!s.run({
            [&] { lsb_ = widths; },
            [&] {
                if (!lsb_.isArray())
                    vb::raise(vb::err::TypeMismatch);
                grid().setCols(lsb_.ubound() + 1);
            },
            [&] { cols = grid().cols(); },
        }))
        return;
    // Width and header alignment are separate steps per column, so a width that cannot be
    // converted does not hold up the remaining columns.
    for (int c = 0; c < cols; ++c) {
        if (!s.step([&] { grid().setColWidth(c, widthTwips(lsb_.at(c))); }))
            return;
        if (!s.step([&] { grid().setFixedAlignment(c, grid::AlignCenterCenter); }))
            return;
    }
    // These lists are indexed by column number everywhere else, so they must follow the new column
    // count.
    for (FlxValue* f : {&lst1_, &lsttt_, &lstyp_, &lformat_, &la_, &lmin_, &lmax_})
        f->resize(cols);
    // The combo lists start empty again, so ELCBO has to be called after the widths are set, not
    // before.
    lcbo_.assign(size_t(std::max(cols, 0)), FlxValue());
    // Default descriptor: captions I1, I2 and so on, matching tooltips, type 0 for an ordinary
    // column and alignment 2 for right. Formats and limits get no default here.
    for (int c = 0; c < cols; ++c) {
        lst1_.at(c) = vb::Variant(QStringLiteral("I") + QString::number(c + 1));
        lsttt_.at(c) = vb::Variant(QStringLiteral("SpaltenNr.") + QString::number(c + 1));
        lstyp_.at(c) = vb::Variant(int16_t(0));
        la_.at(c) = vb::Variant(int16_t(2));
    }
    // The setters take a reference and assign it to the member; copies keep the argument from
    // being that same member.
    const FlxValue st1 = lst1_, styp = lstyp_, a = la_;
    // ELSTYP also resets the index starts and fixed columns, so index limits belong after this
    // call. The empty font name and the zeros select the defaults of SCHRIFTEINSTELLUNGEN.
    s.run({
        [&] { ELST1(st1); },
        [&] { ELSTYP(styp); },
        [&] { ELA(a); },
        [&] { boh_ = true; },
        [&] { SCHRIFTEINSTELLUNGEN(QString(), 0, false, false, false, 0); },
    });
}

void clsFLX::ELST1(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LST1"));
    int cols = 0;
    if (!s.run({[&] { lst1_ = v; }, [&] { cols = grid().cols(); }}))
        return;
    // Captions go into grid row 0, one step each, so one that cannot be turned into text costs
    // only its own column.
    for (int c = 0; c < cols; ++c)
        if (!s.step([&] { grid().setTextMatrix(0, c, text(lst1_.at(c))); }))
            return;
}

void clsFLX::ELST2(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LST2"));
    // Only stored: the row height follows at the next SCHRIFTEINSTELLUNGEN, and the text appears
    // at the next BESCHRIFTEN.
    s.run([&] { lst2_ = v; });
}

void clsFLX::ELSTTT(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LSTTT"));
    // TOOLTIP reads this list while the mouse moves, so nothing needs refreshing.
    s.run([&] { lsttt_ = v; });
}

void clsFLX::ELSTYP(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("LSTYP - FlexGrid"));
    int cols = 0;
    // The slots for types 1 to 5 are cleared to -1, meaning no such column, before the scan;
    // otherwise columns of the previous layout would still count as index columns.
    if (!s.run({
            [&] { lstyp_ = v; },
            [&] { for (int k = 1; k <= 5; ++k) last_[size_t(k)] = -1; },
            [&] { cols = grid().cols(); },
        }))
        return;
    // Notes which column carries each type from 1 to 5. Types 1, 2, 0, 4 give last_[1] = 0,
    // last_[2] = 1 and last_[4] = 3, the others stay -1. If a type occurs twice, the later column
    // wins.
    for (int c = 0; c < cols; ++c) {
        if (!s.step([&] {
                const double t = elementNumber(lstyp_.at(c));
                for (int k = 1; k <= 5; ++k)
                    if (t == k)
                        last_[size_t(k)] = int16_t(c);
            }))
            return;
    }
    // The Long 0 passed to ELINDEXMAX matches none of its branches, so the row count and end
    // values stay as they are and only the numbering runs again.
    s.run({
        [&] {
            // Index levels count without gaps: type 3 adds a fixed column only if types 1 and 2
            // exist. The fixed columns are the leftmost ones, so the index columns have to stand
            // there.
            int fixed = 0;
            if (last_[1] >= 0)
                fixed = last_[2] < 0 ? 1 : last_[3] < 0 ? 2 : 3;
            grid().setFixedCols(fixed);
        },
        [&] { s1_ = s2_ = s3_ = 0; },
        [&] { ELINDEXMAX(FlxValue(vb::Variant(int32_t(0)))); },
    });
}

FlxValue clsFLX::ELCBO(int INDEX) const
{
    // There is no error scope here, so the error reaches the caller; openOverlay calls this inside
    // a step of its own.
    if (INDEX < 0 || INDEX >= int(lcbo_.size()))
        vb::raise(vb::err::Subscript);
    return lcbo_[size_t(INDEX)];
}

void clsFLX::ELCBO(int INDEX, const FlxValue& items)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LCBO"));
    s.run([&] {
        if (INDEX < 0 || INDEX >= int(lcbo_.size()))
            vb::raise(vb::err::Subscript);
        lcbo_[size_t(INDEX)] = items;
    });
}

void clsFLX::ELFORMAT(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LFORMAT"));
    // Applied when an edit is committed; texts already in the grid keep their form.
    s.run([&] { lformat_ = v; });
}

void clsFLX::ELA(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LA "));
    int cols = 0;
    if (!s.run({[&] { la_ = v; }, [&] { cols = grid().cols(); }}))
        return;
    for (int c = 0; c < cols; ++c) {
        // The header stays centred whatever code the list holds; the code is meant for the
        // column's own alignment, set in the next step.
        if (!s.step([&] { grid().setFixedAlignment(c, grid::AlignCenterCenter); }))
            return;
        if (!s.step([&] {
                grid().setColAlignment(c, alignmentCode(la_.at(c), grid().colAlignment(c)));
            }))
            return;
    }
}

void clsFLX::ELMIN(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LMIN"));
    // An empty entry is read as 0 by commit, so a column without limits has MIN equal to MAX.
    s.run([&] { lmin_ = v; });
}

void clsFLX::ELMAX(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LMAX"));
    // Outside date and time columns commit checks the limits only if MAX is greater than MIN, so
    // two equal values switch the check off.
    s.run([&] { lmax_ = v; });
}

void clsFLX::ELSELEK(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LSELEK"));
    s.run([&] { lselek_ = v; });
}

void clsFLX::EBOH(bool v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / EBOH"));
    // Decides whether Enter in the last cell appends a row. ELSB sets it back to true, so call
    // this after the widths.
    s.run([&] { boh_ = v; });
}

void clsFLX::EDET(int16_t v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / EDET"));
    // Binding a grid resets this to -1, so set it after EFLX.
    s.run([&] { det_ = v; });
}

QString clsFLX::EMATRIX(int SPALTENR, int ZEILENR) const
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / EMATRIX"));
    QString r;
    // If the read fails, the box is shown and an empty string comes back, which looks the same as
    // an empty cell.
    s.run([&] { r = grid().textMatrix(SPALTENR, ZEILENR); });
    return r;
}

void clsFLX::EMATRIX(int SPALTENR, int ZEILENR, const VariantMatrix& m)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / EMATRIX"));
    s.run([&] {
        // The bounds are tested before indexing, since the rows of the matrix may differ in
        // length. Only the one addressed cell is written, not the whole matrix.
        if (SPALTENR < 0 || size_t(SPALTENR) >= m.size() || ZEILENR < 0
            || size_t(ZEILENR) >= m[size_t(SPALTENR)].size())
            vb::raise(vb::err::Subscript);
        grid().setTextMatrix(SPALTENR, ZEILENR, text(m[size_t(SPALTENR)][size_t(ZEILENR)]));
    });
}

// ------------------------------------------------------------------------ index columns

void clsFLX::ELINDEXMIN(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / LINDEXMIN"));
    s.run({
        [&] { lindexmin_ = v; },
        [&] {
            // An Integer sets the first start and zeroes the others, an array of two or three sets
            // them in order: 1, 5, 10 gives s1_ = 1, s2_ = 5, s3_ = 10. Other values, a Long for
            // instance, leave the starts unchanged. The row count is not adapted here although
            // ELINDEXMAX derives it from s2_ and s3_, so set the starts first.
            if (v.isEmpty()) {
                s1_ = s2_ = s3_ = 0;
            } else if (!v.isArray() && v.scalar().type() == vb::VarType::Integer) {
                s1_ = v.scalar().asInteger();
                s2_ = s3_ = 0;
            } else if (v.isVariantArray() && (v.ubound() == 1 || v.ubound() == 2)) {
                s1_ = vb::CInt(v.at(0));
                s2_ = vb::CInt(v.at(1));
                s3_ = v.ubound() == 2 ? vb::CInt(v.at(2)) : int16_t(0);
            }
        },
        [&] { NUMMERIEREN(); },
    });
}

void clsFLX::ELINDEXMAX(const FlxValue& v)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / ELINDEXMAX"));
    if (!s.step([&] { lindexmax_ = v; }))
        return;
    // An empty value leaves a single data row. A value that fits none of the branches changes
    // neither ends nor rows and only leads to renumbering.
    if (v.isEmpty()) {
        s.run({[&] { m2_ = m3_ = 0; }, [&] { grid().setRows(grid().fixedRows() + 1); }});
    } else if (!v.isArray() && v.scalar().type() == vb::VarType::Integer) {
        s.run({
            [&] { m2_ = v.scalar().asInteger(); m3_ = 0; },
            [&] {
                // Both ends are included: with s2_ = 1 and m2_ = 4 there are four rows. The checks
                // raise an overflow before the grid is resized, as Integer arithmetic would.
                const int16_t n = vb::checkedInt(vb::checkedInt(m2_ - s2_) + 1);
                grid().setRows(grid().fixedRows() + n);
            },
        });
    } else if (v.isVariantArray()) {
        s.run({
            [&] { m2_ = vb::CInt(v.at(0)); },
            [&] { m3_ = vb::CInt(v.at(1)); },
            [&] {
                // The rows cover one first-level value: second level 1 to 3 and third level 0 to 1
                // give 3 x 2 = 6 rows.
                const int16_t a = vb::checkedInt(vb::checkedInt(m2_ - s2_) + 1);
                const int16_t b = vb::checkedInt(vb::checkedInt(m3_ - s3_) + 1);
                grid().setRows(grid().fixedRows() + vb::checkedInt(int(a) * int(b)));
            },
        });
    }
    s.run([&] { NUMMERIEREN(); });
}

void clsFLX::NUMMERIEREN()
{
    // Without a first index column there is nothing to number, and the grid is not even asked for,
    // so an unbound editor passes quietly.
    if (last_[1] < 0)
        return;
    grid::GridModel& g = grid(); // an unbound editor fails here (91), as every grid access does
    // The counters restart from the start values on each call, so the numbers depend only on row
    // order and gaps close after an insertion or removal.
    c1_ = s1_;
    c2_ = s2_;
    c3_ = s3_;
    const int fixedRows = g.fixedRows();
    const int rows = g.rows();
    const int levels = last_[2] < 0 ? 1 : last_[3] < 0 ? 2 : 3;
    // A number beyond the Integer range raises an overflow instead of wrapping to a negative one.
    auto next = [](int16_t v) { return vb::checkedInt(int(v) + 1); };
    for (int r = fixedRows; r < rows; ++r) {
        if (levels == 1) {
            g.setTextMatrix(r, last_[1], QString::number(c1_));
            c1_ = next(c1_);
        } else if (levels == 2) {
            // The wrap is tested before writing. With starts of 1 and m2_ = 2 the rows read 1/1,
            // 1/2, 2/1, 2/2, and the first level has no upper end.
            if (c2_ > m2_) {
                c2_ = s2_;
                c1_ = next(c1_);
            }
            g.setTextMatrix(r, last_[1], QString::number(c1_));
            g.setTextMatrix(r, last_[2], QString::number(c2_));
            c2_ = next(c2_);
        } else {
            // Works like an odometer: the third level carries into the second, and that into the
            // first. With starts of 1 and both ends 2, row 1/2/2 is followed by 2/1/1.
            if (c3_ > m3_) {
                c3_ = s3_;
                c2_ = next(c2_);
                if (c2_ > m2_) {
                    c2_ = s2_;
                    c1_ = next(c1_);
                }
            }
            g.setTextMatrix(r, last_[1], QString::number(c1_));
            g.setTextMatrix(r, last_[2], QString::number(c2_));
            g.setTextMatrix(r, last_[3], QString::number(c3_));
            c3_ = next(c3_);
        }
    }
}

// ------------------------------------------------------------------------ font setting

void clsFLX::SCHRIFTEINSTELLUNGEN(QString SCHRIFTART, int16_t SCHRIFTGROESSE, bool FETT,
                                  bool UNTERSTRICHEN, bool KURSIV, int32_t FARBE)
{
    vb::ErrorScope s(vb::kLaufzeitError + QStringLiteral(":"),
                     QStringLiteral("MSFlexGrid / Schrifteinstellungen"));
    // Reads the font, changes one property and writes it back, so each step builds on the one
    // before and a rejected property leaves the others in force.
    auto setFont = [&](auto change) {
        QFont f = grid().font();
        change(f);
        grid().setFont(f);
    };
    // A blank name gives Arial, a size below 1 gives 11 points and a colour below 1 gives black.
    // The font steps come first because the overlays and slots_ copy the grid's finished font
    // afterwards.
    s.run({
        [&] { setFont([&](QFont& f) { f.setFamily(SCHRIFTART.isEmpty() ? QStringLiteral("Arial") : SCHRIFTART); }); },
        [&] { setFont([&](QFont& f) { f.setPointSizeF(SCHRIFTGROESSE < 1 ? 11 : SCHRIFTGROESSE); }); },
        [&] { setFont([&](QFont& f) { f.setBold(FETT); }); },
        [&] { setFont([&](QFont& f) { f.setItalic(KURSIV); }); },
        [&] { setFont([&](QFont& f) { f.setUnderline(UNTERSTRICHEN); }); },
        [&] { grid().setForeColor(FARBE < 1 ? vb::QBColor(0) : FARBE); },
        [&] {
            // A second header list doubles the height of row 0; BESCHRIFTEN prints its line in the
            // lower half.
            if (lst2_.isEmpty())
                grid().setRowHeight(0, grid().cellHeight());
            else if (lst2_.isVariantArray())
                grid().setRowHeight(0, 2 * grid().cellHeight());
        },
        [&] {
            // The overlay covers a cell, so it takes the same font and colour. It may be unbound,
            // hence the test.
            if (txt_) {
                txt_->setFont(grid().font());
                txt_->setForeColor(grid().foreColor());
            }
        },
        [&] {
            if (cbo_) {
                cbo_->setFont(grid().font());
                cbo_->setForeColor(grid().foreColor());
            }
        },
        [&] {
            // The markup fonts are derived from the grid's font and must be rebuilt whenever it
            // changes. The weight is set from the bold flag, 700 or 400, so other weights are not
            // carried over.
            const QFont& gf = grid().font();
            surface::Font f;
            f.name = gf.family();
            f.size = float(gf.pointSizeF());
            f.bold = gf.bold();
            f.italic = gf.italic();
            f.underline = gf.underline();
            f.strikethrough = gf.strikeOut();
            f.weight = gf.bold() ? 700 : 400;
            slots_.rebuild(f);
        },
    });
}

// ------------------------------------------------------------------------ headers

void clsFLX::BESCHRIFTEN()
{
    if (!pic_ || !lst1_.isVariantArray())
        return;
    grid::GridModel& g = grid();
    surface::ImageSurface& ps = pic_->surface();
    const double gridWidth = g.width();

    // The header picture is as wide as the visible columns together. If they exceed the grid, the
    // width is cut to the grid less 1 mm while the first and last data rows are both in view, or
    // less 5.5 mm when the rows have to scroll.
    double W = 0;
    for (int c = 0; c < g.cols(); ++c) {
        if (!g.colIsVisible(c))
            continue;
        W += g.colWidth(c);
        if (W > gridWidth) {
            if (g.rowIsVisible(g.rows() - 1) && g.rowIsVisible(g.fixedRows()))
                W = gridWidth - surface::kTwipsPerMm;
            else
                W = gridWidth - 5.5 * surface::kTwipsPerMm;
            break;
        }
    }
    // The picture gets its size before it is cleared and drawn, so the captions are printed on a
    // surface of the final size.
    ps.setWidth(W);
    ps.setHeight(g.rowHeight(0));
    ps.cls();

    // The captions start 1 mm to the right of the picture's edge. X moves on by visible columns
    // only, in step with what the grid shows.
    double X = surface::kTwipsPerMm;
    for (int c = 0; c < g.cols(); ++c) {
        if (!g.colIsVisible(c))
            continue;
        // Centred on the middle of the column; the second list, if there is one, starts at half
        // the row height.
        TEXTAUSGABE(float(X + g.colWidth(c) / 2.0), 0.0f, lst1_.at(c), 1, 0);
        if (lst2_.isVariantArray())
            TEXTAUSGABE(float(X + g.colWidth(c) / 2.0), float(g.rowHeight(0) / 2.0), lst2_.at(c), 1, 0);
        X += g.colWidth(c);
        // Tested after printing, so the column crossing the grid's right edge still gets its
        // caption.
        if (X > gridWidth)
            break;
    }
    // Applies the column alignments again from a copy, because ELA assigns its argument to la_.
    const FlxValue a = la_;
    ELA(a);
}

// One marked-up header line, horizontal, aligned on (X, Y) by the text without its groups
// measured in the picture's own font.
void clsFLX::TEXTAUSGABE(float X, float Y, const vb::Variant& TEXT, int ARX, int ARY)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Text"));
    // The picture must be bound; BESCHRIFTEN has tested that before calling.
    surface::ImageSurface& ps = pic_->surface();
    QString t;
    float x = X, y = Y;
    // Slot 0 takes the picture's font first, so that measuring and printing use the same one. If
    // measuring fails and the user goes on, x and y are still the unaligned position.
    s.run({
        [&] { slots_.slot[0] = ps.font(); },
        [&] { t = vb::textOf(TEXT); },
        [&] {
            // Markup characters would widen the measured text and shift it, so the width comes
            // from the stripped text while the marked-up one is printed. At X = 1000 and a width
            // of 300, centring starts at 850 and right alignment at 700.
            const QString m = draw2d::stripMarkup(t);
            const float W = ps.textWidth(m);
            const float H = ps.textHeight(m);
            if (ARX == 1)
                x = X - W / 2;
            else if (ARX == 2)
                x = X - W;
            if (ARY == 1)
                y = Y - H / 2;
            else if (ARY == 2)
                y = Y - H;
        },
        [&] {
            draw2d::MarkupOptions o;
            o.symbols = false;   // no point symbols in headers
            o.greekLift = false; // and no lift for Greek letters
            draw2d::printMarkup(ps, slots_, x, y, t, o);
        },
    });
}

// ------------------------------------------------------------------------ editing

void clsFLX::BEARBEITEN(int16_t BOB, float X)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Bearbeiten"));
    s.run([&] {
        // Positive values are character codes, 0 edits the present text, and -1 and -2 are
        // commands. Codes from 1 to 32 other than Enter do nothing, so a space opens no overlay. X
        // matters only for the fill handle.
        if (BOB == 13)
            appendOnEnter();
        else if (BOB == -1)
            copy();
        else if (BOB == -2)
            armFillHandle(X);
        else if (BOB == 0 || BOB > 32)
            openOverlay(BOB);
    });
}

void clsFLX::EINFUEGEN(int16_t BOE)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Einfügen"));
    s.run([&] {
        // Counterpart of BEARBEITEN with the same negative codes: -1 pastes what was copied, -2
        // fills if the handle was armed.
        if (BOE == 13 || BOE == 0)
            commit();
        else if (BOE == -1)
            paste();
        else if (BOE == -2)
            fill();
    });
}

void clsFLX::openOverlay(int16_t BOB)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Bearbeiten"));
    grid::GridModel& g = grid();
    const QChar typed = BOB > 0 ? QChar(char16_t(BOB)) : QChar();

    // Types below 7 use the text overlay, type 7 the combo, and higher types open nothing. The
    // hidden test keeps a second key from restarting an edit that is still open.
    if (txt_ && txt_->isHidden() && elementNumber(lstyp_.at(g.col())) < 7) {
        s.run({
            [&] {
                grid::moveTwips(txt_, gridLeft() + g.cellLeft(), gridTop() + g.cellTop(),
                                g.cellWidth(), g.cellHeight());
            },
            [&] {
                txt_->show();
                txt_->raise();
                txt_->setFocus();
            },
            [&] { txt_->setTextAlignment(vb::IsNumeric(vb::Variant(g.textMatrix(g.row(), g.col()))) ? 1 : 0); },
            [&] {
                // With 0 the cell's text is offered fully selected; a typed character replaces it,
                // with the caret placed behind that character.
                if (BOB == 0) {
                    txt_->setText(g.text());
                    txt_->selectRange(0, int(txt_->text().size()));
                } else {
                    txt_->setText(QString(typed));
                    txt_->selectRange(int(txt_->text().size()), 0);
                }
            },
            [&] {
                // The cell is remembered because commit writes to it even if the grid's current
                // cell has moved by then.
                znr_ = int16_t(g.row());
                snr_ = int16_t(g.col());
            },
        });
        return;
    }
    if (cbo_ && cbo_->isHidden() && elementNumber(lstyp_.at(g.col())) == 7) {
        s.run({
            [&] {
                // The list is rebuilt at each opening, so items set through ELCBO since the last
                // edit appear. A column without an array gets an empty list.
                cbo_->clear();
                const FlxValue items = ELCBO(g.col());
                if (items.isArray())
                    for (const vb::Variant& v : items.items())
                        cbo_->addItem(text(v));
            },
            [&] { grid::moveTwips(cbo_, gridLeft() + g.cellLeft(), gridTop() + g.cellTop(), g.cellWidth()); },
            [&] {
                cbo_->show();
                cbo_->raise();
                cbo_->setFocus();
            },
            [&] {
                // Unlike the text overlay, a typed character is appended to the cell's present
                // text instead of replacing it.
                if (BOB == 0) {
                    cbo_->setEditText(g.text());
                    cbo_->lineEdit()->selectAll();
                } else {
                    cbo_->setEditText(g.textMatrix(g.row(), g.col()) + typed);
                    cbo_->lineEdit()->setCursorPosition(int(cbo_->currentText().size()));
                }
            },
            [&] {
                znr_ = int16_t(g.row());
                snr_ = int16_t(g.col());
            },
        });
    }
}

void clsFLX::commit()
{
    // Limits and format are steps of their own: a limit or pattern that cannot be read shows
    // the box, and OK goes on without it instead of keeping the overlay open for good.
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Einfügen"));
    grid::GridModel& g = grid();
    // The column comes from the remembered cell, not from the grid's current one, so type, limits
    // and format belong to the cell being edited.
    const int c = snr_;
    // False means that the user cancelled, and commit then stops with the overlay still open. If a
    // limit is unreadable and the user goes on, it stays 0.
    auto limits = [&](float& MIN, float& MAX) {
        return s.run({
            [&] { MIN = vb::CSng(lmin_.at(c).isEmpty() ? vb::Variant(int16_t(0)) : lmin_.at(c)); },
            [&] { MAX = vb::CSng(lmax_.at(c).isEmpty() ? vb::Variant(int16_t(0)) : lmax_.at(c)); },
        });
    };
    // Writes the formatted text into the overlay; false when the box was cancelled.
    auto format = [&](const QString& t, const std::function<void(const QString&)>& put) {
        return s.step([&] {
            const vb::Variant& f = lformat_.at(c);
            // Without a pattern nothing is put back, so the overlay keeps the text exactly as
            // typed.
            if (t.isEmpty() || f.isEmpty())
                return;
            const QString pattern = text(f);
            if (!pattern.isEmpty())
                put(formatted(c, t, pattern));
        });
    };
    // The first header line names the column in the check's title; read only when a check runs.
    auto title1 = [&] { return text(lst1_.at(c)); };

    if (txt_ && !txt_->isHidden() && elementNumber(lstyp_.at(c)) < 7) {
        const QString t = txt_->text();
        // An empty text skips limits and format, so a cell can be cleared whatever its limits are.
        if (!t.isEmpty()) {
            float MIN = 0, MAX = 0;
            if (!limits(MIN, MAX))
                return;
            const double type = elementNumber(lstyp_.at(c));
            bool ok = true;
            // Index columns, types 1 to 3, demand whole numbers. Date and time columns are checked
            // even when MIN is not below MAX, as the text must still be a date or time. With both
            // limits 0, a type 0 column therefore takes any text and a type 4 column does not.
            if (type == 1 || type == 2 || type == 3)
                ok = MIN >= MAX || WERTPRUEFUNG(t, MIN, MAX, true, false, QStringLiteral("Indexspalte ") + title1());
            else if (type == 4)
                ok = WERTPRUEFUNG(t, MIN, MAX, false, true, QStringLiteral("Datumsspalte ") + title1());
            else if (type == 5)
                ok = WERTPRUEFUNG(t, MIN, MAX, false, true, QStringLiteral("Uhrzeitspalte ") + title1());
            else
                ok = MIN >= MAX || WERTPRUEFUNG(t, MIN, MAX, false, false, QStringLiteral("Spalte ") + title1());
            // The overlay stays open with the rejected text so that it can be corrected.
            if (!ok)
                return;
            if (!format(t, [&](const QString& f) { txt_->setText(f); }))
                return;
        }
        // The text is read from the overlay again because the format step may have replaced it
        // there.
        g.setTextMatrix(znr_, snr_, txt_->text());
        txt_->setText(QString());
        txt_->hide();
        if (flx_)
            flx_->setFocusToGrid();
    }
    if (cbo_ && !cbo_->isHidden() && elementNumber(lstyp_.at(c)) == 7) {
        const QString t = cbo_->currentText();
        if (!t.isEmpty()) {
            float MIN = 0, MAX = 0;
            if (!limits(MIN, MAX))
                return;
            // Type 7 has one kind of check, a plain number within limits, and that runs only when
            // MIN is below MAX; otherwise free text is accepted.
            if (!(MIN >= MAX || WERTPRUEFUNG(t, MIN, MAX, false, false, QStringLiteral("Spalte ") + title1())))
                return;
            if (!format(t, [&](const QString& f) { cbo_->setEditText(f); }))
                return;
        }
        g.setTextMatrix(znr_, snr_, cbo_->currentText());
        cbo_->setEditText(QString());
        cbo_->hide();
        if (flx_)
            flx_->setFocusToGrid();
    }
}

QString clsFLX::formatted(int c, const QString& t, const QString& pattern) const
{
    // Outside date and time columns only a number takes the pattern: a text that reads as a
    // date ("1.5", a decimal point typed in German) would become its day count.
    const double type = elementNumber(lstyp_.at(c));
    if (type != 4 && type != 5 && !vb::IsNumeric(vb::Variant(t)))
        return t;
    return vb::Format(vb::Variant(t), pattern);
}

bool clsFLX::WERTPRUEFUNG(QString TXT, float MIN, float MAX, bool integer, bool date,
                          const QString& TITLE)
{
    const QString title = QStringLiteral("MSFlexGrid / ") + TITLE;
    // No message means that the value is accepted. Otherwise the user is told why, and false makes
    // the caller keep the overlay open.
    const auto m = gridFaultMessage(checkValue(TXT, MIN, MAX, integer, date, false), MIN, MAX);
    if (!m)
        return true;
    vb::MsgBox(m->text, m->style, title);
    return false;
}

// ------------------------------------------------------------------------ rows

void clsFLX::appendOnEnter()
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Bearbeiten"));
    grid::GridModel& g = grid();
    // Enter adds a row only in the very last cell and while boh_ permits it; elsewhere it does
    // nothing here.
    if (!(g.col() == g.cols() - 1 && g.row() == g.rows() - 1 && boh_))
        return;
    // The row must exist before it can be selected. The selection then moves to the first
    // non-fixed column, and the grid scrolls back to it in case it was scrolled to the right.
    s.run({
        [&] { g.setRows(g.rows() + 1); },
        [&] { g.setRow(g.rows() - 1); },
        [&] { g.setCol(g.fixedCols()); },
        [&] { g.setLeftCol(g.fixedCols()); },
        [&] { g.showCurrentCell(); },
        [&] {
            // The coupled grid gets its row directly rather than through its own Enter handling,
            // whose conditions might not hold there, so both tables grow together.
            clsFLX* k = EFLXK();
            if (k->EFLX()) {
                grid::GridModel& kg = k->EFLX()->model();
                kg.setRows(kg.rows() + 1);
                kg.setRow(kg.rows() - 1);
                kg.setCol(kg.fixedCols());
                k->NUMMERIEREN();
            }
        },
        [&] { NUMMERIEREN(); },
    });
}

void clsFLX::ZEILEEINFUEGEN()
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Zeile einfügen"));
    bool disabled = false;
    if (!s.step([&] { disabled = !grid().enabled(); }))
        return;
    // A disabled grid stands for a table without rows, with one blank row left over. Inserting
    // brings that row back into use instead of adding a second one.
    if (disabled) {
        s.run({
            [&] { grid().setBackColor(grid::SysWindowBackground); },
            [&] { grid().setEnabled(true); },
            [&] { NUMMERIEREN(); },
        });
    } else {
        s.run({
            [&] { grid().addItem(QString(), grid().row()); },
            [&] { NUMMERIEREN(); },
        });
    }
    // The coupled editor inserts at its own current row and passes the call on to its own partner.
    // An unbound editor ends the chain, so editors must not be coupled in a ring.
    s.run([&] {
        clsFLX* k = EFLXK();
        if (k->EFLX())
            k->ZEILEEINFUEGEN();
    });
}

void clsFLX::ZEILEENTFERNEN()
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Zeile eintfernen"));
    int rows = 0, fixedRows = 0;
    if (!s.step([&] {
            rows = grid().rows();
            fixedRows = grid().fixedRows();
        }))
        return;
    // With one fixed row, a grid of four rows loses the current one, while a grid of two rows
    // keeps its last data row, blanked and disabled.
    if (rows > fixedRows + 1) {
        s.run({
            [&] { grid().removeItem(grid().row()); },
            [&] { NUMMERIEREN(); },
        });
    } else if (rows == fixedRows + 1) {
        // Cells are cleared one step at a time, index columns included, and the loop ends once the
        // user has cancelled.
        for (int c = 0; c < grid().cols() && !s.left(); ++c)
            s.run([&] { grid().setTextMatrix(fixedRows, c, QString()); });
        // The fixed-cell colour shows the state to the user, while the disabled flag is what
        // ZEILEEINFUEGEN and paste test.
        s.run({
            [&] { grid().setBackColor(grid().backColorFixed()); },
            [&] { grid().setEnabled(false); },
        });
    }
    // Passed on in the same way as an insertion. The coupled grid removes its own current row, so
    // both selections should be on matching rows beforehand.
    s.run([&] {
        clsFLX* k = EFLXK();
        if (k->EFLX())
            k->ZEILEENTFERNEN();
    });
}

// ------------------------------------------------------------------------ clipboard, fill

void clsFLX::copy()
{
    // The block is read before the clipboard is cleared, so an unbound grid raises an error
    // without losing the clipboard's contents.
    const QString block = grid().clip();
    clipboard()->clear();
    clipboard()->setText(block);
}

void clsFLX::paste()
{
    // An emptied (disabled) grid stands for a table without rows: text pasted into its
    // cleared row would be shown but never saved, so nothing is pasted there.
    if (!grid().enabled())
        return;
    // The clipboard may offer no data or something other than text, for example an image; the grid
    // then stays as it is.
    const QMimeData* data = clipboard()->mimeData();
    if (data && data->hasText())
        grid().setClip(data->text());
}

void clsFLX::armFillHandle(float X)
{
    grid::GridModel& g = grid();
    // The handle is the right-hand 15 percent of the current cell: for a cell from 1000 to 2000 it
    // lies between 1850 and 2000. The pointer shape is also the flag that fill tests.
    const float left = float(g.cellLeft() + 0.85 * g.cellWidth());
    const bool inside = left < X && X < float(g.cellLeft() + g.cellWidth());
    g.setMousePointer(inside ? grid::PointerCross : grid::PointerDefault);
}

void clsFLX::fill()
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / Einfügen"));
    grid::GridModel& g = grid();
    if (g.mousePointer() != grid::PointerCross)
        return;
    // Taken before the loop starts, as the loop writes to the source cell too.
    const QString t = g.text();
    // Runs from the current cell down and to the right. If the selection extends upwards or to the
    // left, the range is empty and nothing is filled.
    for (int r = g.row(); r <= g.rowSel() && !s.left(); ++r)
        for (int c = g.col(); c <= g.colSel() && !s.left(); ++c)
            s.run([&] { g.setTextMatrix(r, c, t); });
    // Disarms the handle, so the next call does not fill again until armFillHandle sets the cross
    // once more.
    s.run([&] { g.setMousePointer(grid::PointerDefault); });
}

// ------------------------------------------------------------------------ tooltip

void clsFLX::TOOLTIP(float X, float)
{
    vb::ErrorScope s(kPrefix, QStringLiteral("MSFlexGrid / ToolTip"));
    s.run([&] {
        grid::GridModel& g = grid();
        // Adds up visible widths until they pass X: with columns of 500 and 700 and X = 600, the
        // second one supplies the tip. X counts from the left edge of the first visible column.
        double W = 0;
        for (int c = 0; c < g.cols(); ++c) {
            if (!g.colIsVisible(c))
                continue;
            W += g.colWidth(c);
            if (W > X) {
                const QString tip = text(lsttt_.at(c));
                g.setToolTipText(tip);
                if (pic_)
                    pic_->setToolTip(tip);
                return;
            }
        }
        // To the right of the last column the old tip is removed, so it does not linger over empty
        // space.
        g.setToolTipText(QString());
        if (pic_)
            pic_->setToolTip(QString());
    });
}

} // namespace input
