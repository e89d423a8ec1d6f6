#pragma once
// The loaded pages. The main window owns one registry; a page adds itself when it loads
// and removes itself when it unloads. A page whose window is gone is never returned.
#include "pages/page.h"

#include <QPointer>
#include <vector>

namespace pages {

class PageRegistry {
public:
    void add(Page& page);
    void remove(const Page& page);

    // The loaded page of that number, nullptr when none.
    Page* page(int number) const;
    // The loaded pages in page order.
    std::vector<Page*> pages() const;
    bool empty() const { return pages().empty(); }

private:
    struct Entry {
        Page* page;
        QPointer<QWidget> window; // guards against a window deleted without remove()
    };
    std::vector<Entry> entries_;
};

} // namespace pages
