#pragma once
// The message service of a widget program: Qt dialogs with the buttons in the language of
// setMessageLanguage. A program (and every test program) makes it the default service
// once at its start.
#include "platform/messages.h"

namespace vb {

MessageService& qtMessages();
void useQtMessages(); // setDefaultMessages(&qtMessages())

} // namespace vb
