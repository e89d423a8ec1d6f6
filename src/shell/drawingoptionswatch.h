#pragma once
// The drawing options of the active sets (their E4 rows: load scales and layer switches),
// held across a command that may store them: an options dialog's OK, or a page load whose
// first drawing or build writes its scales. Both pages draw them and each redraws only
// itself, so afterwards every other loaded page that shows them is drawn again when they
// changed, and no page shows options that are no longer stored.
#include "store/session.h"

#include <optional>
#include <vector>

namespace pages {
class Page;
class PageRegistry;
}

namespace shell {

class DrawingOptionsWatch {
public:
    explicit DrawingOptionsWatch(const store::Session& session);

    // Whether the stored options differ from those at construction (an unreadable row
    // counts as changed).
    bool changed() const;
    // Draws the options' pictures of every loaded page but `except` again when they changed.
    void redrawOthers(pages::PageRegistry& registry, const pages::Page* except) const;

private:
    std::optional<std::vector<vb::Variant>> read() const;

    store::Session session_;
    std::optional<std::vector<vb::Variant>> before_;
};

} // namespace shell
