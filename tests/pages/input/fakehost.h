#pragma once
// The main window stand-in of the pages' tests, on the working copy of a test database, and
// a loaded page of a given number that does nothing.
#include "pages/page.h"
#include "pages/result/fixture.h"
#include "store/context.h"

#include <QWidget>

namespace pagetest {

struct Host : resultpage::testing::FakeHost {
    explicit Host(std::shared_ptr<db::Connection> c) { store::runContext().cnnX = std::move(c); }
    ~Host() override { store::runContext().cnnX.reset(); }
};

class StubPage : public QWidget, public pages::Page {
public:
    explicit StubPage(int n) : n_(n) {}
    int pageNumber() const override { return n_; }
    QWidget* window() override { return this; }
    void DRUCKEN() override {}
    void KONTEXT(bool&, bool&, int32_t&, int32_t&) override {}
    bool HBOKF() const override { return true; }
    bool HBOKFS() const override { return true; }
    int32_t backColor() const override { return 0; }
    int32_t pictureBackColor() const override { return 0; }
    std::vector<pages::Picture> pictures() const override { return {}; }

private:
    int n_;
};

} // namespace pagetest
