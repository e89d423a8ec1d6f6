/*
 * Guards a picture against infinite and NaN data. The requireFinite overloads raise overflow at
 * the first such value, and dataDrawable runs such a check and turns the error into one box and a
 * false result.
 */
#include "pages/finitedata.h"

#include "platform/vb/errorscope.h"
#include "platform/vb/rterror.h"
#include "platform/vb/variant.h"

#include <cmath>

namespace pages {

namespace {

void require(double v)
{
    if (!std::isfinite(v))
        vb::raise(vb::err::Overflow);
}

} // namespace

void requireFinite(std::initializer_list<float> values)
{
    for (float v : values)
        require(v);
}

void requireFinite(const std::vector<float>& values)
{
    for (float v : values)
        require(v);
}

void requireFinite(const draw2d::TABELLENDATEN& cells)
{
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.columns(); ++c) {
            // The cell index is column first, then row. Texts, integers and empty cells cannot be
            // infinite, so only the two floating types are looked at.
            const vb::Variant& v = cells(c, r);
            if (v.type() == vb::VarType::Single)
                require(v.asSingle());
            else if (v.type() == vb::VarType::Double)
                require(v.asDouble());
        }
}

bool dataDrawable(vb::ErrorScope& sc, const std::function<void()>& check)
{
    // A scope that has already been left runs no further check and shows no second box.
    if (sc.left())
        return false;
    try {
        check();
        return true;
    } catch (const vb::RtError& e) {
        sc.show(e);
        return false;
    }
}

} // namespace pages
