#pragma once
// The key table that both report pages share: Esc and the Ctrl keys hand the main window's
// panel handler its command panel, Alt+Q quits, and one page key brings the other page.
#include <QKeyEvent>

namespace pages {

class Page;
class PageHost;

// The key code and shift state of a key event as the pages count them: key codes of the
// original keyboard (Esc 27, PageUp 33, PageDown 34, letters by their capital), shift
// 1 Shift, 2 Ctrl, 4 Alt, added.
int vbKeyCode(const QKeyEvent& e);
int vbShift(Qt::KeyboardModifiers m);

constexpr int kKeyEscape = 27;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;

struct KeyCommand {
    enum Kind { None, Panel, Quit, OtherPage } kind = None;
    int panel = 0; // Panel: the status-bar panel
};

// The command of a key on a page whose page key is pageKey (PageDown on the result page,
// PageUp on the input graphics page). Each modifier is tested on its own bit: Alt+Q and
// the Ctrl keys act whatever else is held; the page keys and Esc act with any modifiers.
KeyCommand pageKeyCommand(int keyCode, int shift, int pageKey);

// Claims a key that has a command on the page before the shortcuts of the windows around
// it (Ctrl+W would otherwise close the child window): true for a ShortcutOverride event of
// such a key, which is then accepted.
bool claimPageKey(QEvent* e, int pageKey);

// Runs the command of a key on page self: the other page (otherPage) is hidden/shown
// through the host, but only when it is loaded. True when the key had a command.
bool runPageKey(Page& self, PageHost& host, int keyCode, int shift, int pageKey, int otherPage);

} // namespace pages
