/*
 * Hooks a page's MDI child window once and runs the page's callback each time that window turns
 * from inactive to active.
 */
#include "pages/activation.h"

#include "platform/ui/boundary.h"

#include <QMdiSubWindow>

namespace pages {

void Activation::shown(QWidget& page, std::function<void()> activate)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(page.parentWidget());
    if (!sub || hooked_ == sub)
        return;
    hooked_ = sub;
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, &page,
                     ui::guard("Form_Activate", [activate](Qt::WindowStates before, Qt::WindowStates now) {
                         if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
                             activate();
                     }));
    // The signal reports changes only, so a window that is active before the hook exists needs
    // this direct call.
    if (sub->isActiveWindow() || sub->windowState() & Qt::WindowActive)
        ui::guarded("Form_Activate", [&] { activate(); });
}

} // namespace pages
