#pragma once
// The computation's feedback in the main window: its boxes through the program's message
// service in the program's language, its progress on the start screen's progress bar (a bar
// already gone takes nothing).
#include "compute/feedback.h"

#include <QPointer>
#include <QProgressBar>

namespace shell {

class ProgressBarFeedback : public compute::Feedback {
public:
    ProgressBarFeedback(QProgressBar* bar, int sprache) : bar_(bar), sprache_(sprache) {}
    void setProgress(int value) override
    {
        if (bar_)
            bar_->setValue(value);
    }
    int sprache() const override { return sprache_; }

private:
    QPointer<QProgressBar> bar_;
    int sprache_;
};

} // namespace shell
