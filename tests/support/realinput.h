#pragma once
// Mouse and keyboard through the X server itself (its XTEST extension), as a user's hands
// give them: the server moves the focus and the program sees the events in their real
// order, which events sent straight to a widget skip.
#include <QPoint>
#include <QStringList>
#include <functional>

class QWidget;

namespace testsupport {

// False without an X server that has XTEST (offscreen, say).
bool realInputAvailable();
// A left click at the point at of the widget; returns once the program has handled it.
void realClick(const QWidget* widget, QPoint at);
// Keys by their X names ("2", "Return", "Prior"), each pressed and released in turn.
void realKeys(const QStringList& names);
// Answers the next message boxes in turn, each once it is on the screen and has the keyboard: a
// click on the button of that text, or "Return" pressed. Each box's text is recorded in said;
// a box without such a button gets "<no button ...>" recorded and is closed.
void answerBoxes(const QStringList& answers, QStringList& said);
// Lets the program handle events until done() holds, up to 5 s (a slow machine, the
// sanitizers); returns done().
bool handledUntil(const std::function<bool()>& done);

} // namespace testsupport
