/*
 * Compares two readings of the active sets' E4 rows, one taken at construction and one when asked,
 * so the watch must be made before the command that may store them.
 */
#include "shell/drawingoptionswatch.h"

#include "pages/page.h"
#include "pages/registry.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QPointer>
#include <utility>

namespace shell {

// read() uses session_, so session_ must stay declared before before_.
DrawingOptionsWatch::DrawingOptionsWatch(const store::Session& session) : session_(session), before_(read()) {}

std::optional<std::vector<vb::Variant>> DrawingOptionsWatch::read() const
{
    if (!session_.cnnX)
        return std::nullopt;
    try {
        auto rs = session_.cnnX->openRecordset(
            QStringLiteral("SELECT * FROM [E4] WHERE [ID] IN (SELECT [ID] FROM [E1] WHERE [AKT]=true) ORDER BY [ID]"));
        std::vector<vb::Variant> values;
        // Rows are laid end to end: two rows of three fields give six values. The order by ID
        // keeps equal contents equal.
        for (; !rs->eof(); rs->MoveNext())
            for (int i = 0; i < rs->fieldCount(); ++i)
                values.push_back(rs->value(i));
        rs->close();
        return values;
    } catch (...) {
        // The pages name what they cannot read when they draw.
        return std::nullopt;
    }
}

bool DrawingOptionsWatch::changed() const
{
    const auto now = read();
    // A failed reading on either side counts as a change: better one drawing too many than a stale
    // picture.
    return !before_ || !now || *before_ != *now;
}

void DrawingOptionsWatch::redrawOthers(pages::PageRegistry& registry, const pages::Page* except) const
{
    if (!changed())
        return;
    std::vector<std::pair<pages::Page*, QPointer<QWidget>>> others;
    for (pages::Page* page : registry.pages())
        if (page != except)
            others.emplace_back(page, page->window());
    // A box of one page's drawing can let the user close another meanwhile.
    for (const auto& [page, window] : others)
        if (window)
            page->redrawDrawingOptions();
}

} // namespace shell
