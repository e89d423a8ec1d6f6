#pragma once
// The pages' test host on the working copy of a test database.
#include "pages/result/fixture.h"

namespace pagetest {

using Host = resultpage::testing::FakeHost;

} // namespace pagetest
