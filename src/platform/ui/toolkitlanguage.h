#pragma once
// Qt's own dialogs and window menus (the print dialog, a child window's system menu) speak
// the program's language, as the system's dialogs would: English for language code 1,
// German otherwise.
namespace ui {

// Loads Qt's German texts unless the code is 1; false when they are not installed (Qt's
// own texts then stay English).
bool useToolkitLanguage(int sprache);

} // namespace ui
