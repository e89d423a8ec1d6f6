#pragma once
// The pages' test host on the working copy of a test database (the drawing engines read
// G0 through the run context).
#include "pages/result/fixture.h"
#include "store/context.h"

namespace pagetest {

struct Host : resultpage::testing::FakeHost {
    explicit Host(std::shared_ptr<db::Connection> c) : FakeHost(c) { store::runContext().cnnX = std::move(c); }
    ~Host() override { store::runContext().cnnX.reset(); }
};

} // namespace pagetest
