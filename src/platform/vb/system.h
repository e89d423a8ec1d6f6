#pragma once
// The system service: yielding, sleeping, the user and the locale, starting programs.
#include <QString>
#include <QStringList>
#include <functional>

namespace vb {

// Lets pending events run; no user input is processed meanwhile, so that no click can
// destroy a window that is still drawing. Does nothing without an application object.
void DoEvents();

// Blocks the thread for ms milliseconds. Tests replace the sleep with a hook (for
// example one that only records the duration); an empty hook restores the real one.
void Sleep(int ms);
using SleepHook = std::function<void(int ms)>;
void setSleepHook(SleepHook hook);

// The login name in upper case; "UNBEK." when it cannot be read.
QString userName();

// The user's locale: the ISO 639 language name ("de", "en") and the decimal
// separator, both taken from vb::currentLocale() (made once from the system locale).
QString userLocaleName();
QString userDecimalSeparator();
// The program language for a locale name: 1 for exactly "en", else 3.
int languageCode(const QString& localeName);
// Sets the language of the boxes (setMessageLanguage) from the user's locale, as the program
// does at its start; the tools, which have no start of the program, call it in main.
void useLocaleLanguage();

// The warning beep cannot be switched here: reading reports success with the beep
// off, so nothing is switched, and switching does nothing.
bool readWarningBeep(bool& on);
void setWarningBeep(bool on);

// Starts another program without waiting for it. False when it could not be started.
// Tests install a hook that records the call instead (an empty hook restores).
bool startProgram(const QString& program, const QStringList& arguments = {},
                  const QString& workingFolder = QString());
using StartHook = std::function<bool(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder)>;
void setStartHook(StartHook hook);

} // namespace vb
