#pragma once
// The message service of a widget program: Qt dialogs with the buttons in the language of
// setMessageLanguage. A program (and every test program) makes it the default service
// once at its start.
#include "platform/vb/messages.h"

namespace ui {

vb::MessageService& qtMessages();
void useQtMessages(); // vb::setDefaultMessages(&qtMessages())

} // namespace ui
