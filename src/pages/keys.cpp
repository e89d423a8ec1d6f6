/*
 * Turns a key event into one of a page's commands. The raw event is first reduced to a key code
 * and a shift sum, and pageKeyCommand decides from these alone, without touching any state.
 * claimPageKey and runPageKey both ask it, so a key is taken from the surrounding shortcuts just
 * when the same code and shift would also run a command.
 */
#include "pages/keys.h"

#include "pages/host.h"
#include "pages/page.h"
#include "pages/registry.h"

namespace pages {

int vbKeyCode(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    default: break;
    }
    const int k = e.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // Qt's codes of letters and digits are the capitals' codes
    return 0;
}

int vbShift(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) + (m & Qt::AltModifier ? 4 : 0);
}

KeyCommand pageKeyCommand(int keyCode, int shift, int pageKey)
{
    if (keyCode == pageKey)
        return {KeyCommand::OtherPage};
    if (keyCode == kKeyEscape)
        return {KeyCommand::Panel, 15};
    // The order settles double matches: Ctrl+Alt+Q gives 2 + 4 = 6 and quits, while Ctrl+Alt+S,
    // also 6, falls through to the Ctrl table and gives panel 10.
    if ((shift & 4) && keyCode == 'Q')
        return {KeyCommand::Quit};
    if (shift & 2) {
        switch (keyCode) {
        case 'S': return {KeyCommand::Panel, 10};
        case 'P': return {KeyCommand::Panel, 11};
        case 'C': return {KeyCommand::Panel, 12};
        case 'W': return {KeyCommand::Panel, 13};
        case 'A': return {KeyCommand::Panel, 14};
        default: break;
        }
    }
    return {};
}

bool claimPageKey(QEvent* e, int pageKey)
{
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (pageKeyCommand(vbKeyCode(*k), vbShift(k->modifiers()), pageKey).kind == KeyCommand::None)
        return false;
    e->accept();
    return true;
}

bool runPageKey(Page& self, PageHost& host, int keyCode, int shift, int pageKey, int otherPage)
{
    const KeyCommand c = pageKeyCommand(keyCode, shift, pageKey);
    switch (c.kind) {
    case KeyCommand::None:
        return false;
    case KeyCommand::Panel:
        host.panelClick(c.panel);
        return true;
    case KeyCommand::Quit:
        host.quit();
        return true;
    case KeyCommand::OtherPage:
        // With the other page not loaded, this page stays visible, yet the key still counts as
        // handled.
        if (Page* other = host.registry().page(otherPage)) {
            host.hidePage(self);
            host.showPage(*other);
        }
        return true;
    }
    return false;
}

} // namespace pages
