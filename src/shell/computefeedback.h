#pragma once
// The computation's feedback in the main window: its boxes through the program's message
// service, its progress on the start screen's progress bar (a bar already gone takes
// nothing).
#include "compute/feedback.h"

#include <QPointer>
#include <QProgressBar>

namespace shell {

class ProgressBarFeedback : public compute::Feedback {
public:
    explicit ProgressBarFeedback(QProgressBar* bar) : bar_(bar) {}
    void setProgress(int value) override
    {
        if (bar_)
            bar_->setValue(value);
    }

private:
    QPointer<QProgressBar> bar_;
};

} // namespace shell
