/*
 * Keeps page pointers in order of adding, each paired with a guarded window pointer that lookups
 * test before touching the page.
 */
#include "pages/registry.h"

#include <algorithm>

namespace pages {

void PageRegistry::add(Page& page)
{
    // Adding a page again leaves one entry, now last; entries with dead windows go too.
    remove(page);
    entries_.push_back({&page, QPointer<QWidget>(page.window())});
}

void PageRegistry::remove(const Page& page)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.page == &page || !e.window; });
}

Page* PageRegistry::page(int number) const
{
    for (const Entry& e : entries_) {
        // The window test must come first: the page pointer may dangle once its window is gone.
        if (e.window && e.page->pageNumber() == number)
            return e.page;
    }
    return nullptr;
}

std::vector<Page*> PageRegistry::pages() const
{
    std::vector<Page*> out;
    for (const Entry& e : entries_) {
        if (e.window)
            out.push_back(e.page);
    }
    // Stable, so pages sharing a number stay in order of adding.
    std::stable_sort(out.begin(), out.end(),
                     [](const Page* a, const Page* b) { return a->pageNumber() < b->pageNumber(); });
    return out;
}

} // namespace pages
