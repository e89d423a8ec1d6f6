#pragma once
// Where the computation reports its progress (0 .. 100). The shell adapts the start
// screen's progress bar to it.

namespace compute {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setValue(int value) = 0;
};

} // namespace compute
