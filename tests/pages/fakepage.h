#pragma once
// A page that does nothing but carry its number: another loaded page for the registry and
// the page keys.
#include "pages/page.h"

#include <QWidget>

namespace pagestest {

class FakePage : public QWidget, public pages::Page {
public:
    explicit FakePage(int number) : number_(number) {}
    int pageNumber() const override { return number_; }
    QWidget* window() override { return this; }
    void DRUCKEN() override {}
    void KONTEXT(bool&, bool&, int32_t&, int32_t&) override {}
    bool HBOKF() const override { return true; }
    bool HBOKFS() const override { return true; }
    int32_t backColor() const override { return 0; }
    int32_t pictureBackColor() const override { return 0; }
    std::vector<pages::Picture> pictures() const override { return {}; }

private:
    int number_;
};

} // namespace pagestest
