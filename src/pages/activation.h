#pragma once
// Form_Activate of a page: the page's child window of the main window becoming the active
// one. Both report pages hook it the same way when they are first shown.
#include <QPointer>
#include <functional>

class QWidget;
class QMdiSubWindow;

namespace pages {

class Activation {
public:
    // Call from the page's showEvent: the first time the page sits in a child window, the
    // hook is made, and activate runs at once when that window is already active.
    void shown(QWidget& page, std::function<void()> activate);

private:
    QPointer<QMdiSubWindow> hooked_;
};

} // namespace pages
