/*
 * Compares stored options with a table of allowed ranges and stops at the first that does not fit.
 * resultOptionFault gets its values through a callback and so needs no database itself;
 * requireResultOptions supplies one that reads A1, and throws the fault it gets back.
 */
#include "pages/result/viewoptions.h"

#include "pages/drawingoptions.h"
#include "pages/viewchecks.h"
#include "store/clsdaten.h"

namespace pages::result {

std::optional<SettingFault> resultOptionFault(const std::function<vb::Variant(const QString&)>& stored, bool plate,
                                              const std::vector<int16_t>& IT)
{
    // A direction absent from IT counts as 0 sections, so its strip count may only be 0. With IT
    // holding 8 and 6, ITX may reach 8 and ITY 6.
    const auto sections = [&](size_t k) { return k < IT.size() ? float(IT[k]) : 0.0f; };
    const struct {
        const char* column;
        ViewFieldRule rule;
        bool beam; // read on a beam's page too
    } columns[] = {
        {"BOA1", {QString(), 0, 5, true}, false},
        {"BOA2", switchRule(), true},
        {"BOA3", switchRule(), false},
        {"BOA4", {QString(), 0, 1, true}, false},
        {"ITX", {QString(), 0, sections(0), true}, false},
        {"ITY", {QString(), 0, sections(1), true}, false},
    };
    for (const auto& c : columns) {
        // Skipped before the read, so a plate-only column cannot raise a fault on a beam's page.
        if (!plate && !c.beam)
            continue;
        const QString column = QString::fromLatin1(c.column);
        if (const vb::Variant v = stored(column); !storedOptionFits(c.rule, v))
            return SettingFault{column, v};
    }
    return std::nullopt;
}

void requireResultOptions(store::clsDATEN& A1, bool plate, const std::vector<int16_t>& IT)
{
    const auto fault = resultOptionFault(
        [&](const QString& column) {
            vb::Variant v;
            A1.DTVV(column, v);
            return v;
        },
        plate, IT);
    if (fault)
        throw optionError(QStringLiteral("A1"), *fault);
}

} // namespace pages::result
