/*
 * Connects the program to the event loop, the clock, the user account and other processes. Sleep
 * and startProgram each ask a replaceable hook first and do the real work only when it is empty;
 * the hooks live in function statics for the whole run. The locale functions read currentLocale()
 * at each call and keep no copy.
 */
#include "platform/vb/system.h"

#include "platform/vb/locale.h"
#include "platform/vb/messages.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace vb {

namespace {
SleepHook& sleepHook()
{
    static SleepHook h;
    return h;
}
StartHook& startHook()
{
    static StartHook h;
    return h;
}
} // namespace

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Sleep(int ms)
{
    // The hook gets ms as it came, zero and negative values included; the real sleep below skips
    // those.
    if (sleepHook()) {
        sleepHook()(ms);
        return;
    }
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void setSleepHook(SleepHook hook) { sleepHook() = std::move(hook); }

QString userName()
{
    QString name;
    // Looks up the effective user, which can differ from the one who logged in; USER is asked only
    // when the account gives no name.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        name = QString::fromLocal8Bit(pw->pw_name);
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        return QStringLiteral("UNBEK.");
    return name.toUpper();
}

QString userLocaleName() { return currentLocale().name; }
QString userDecimalSeparator() { return QString(currentLocale().decimal); }

int languageCode(const QString& localeName)
{
    // The match is exact: "de", "fr" and "EN" all give 3.
    return localeName == QLatin1String("en") ? 1 : 3;
}

void useLocaleLanguage() { setMessageLanguage(languageCode(userLocaleName())); }

bool readWarningBeep(bool& on)
{
    on = false;
    return true;
}

void setWarningBeep(bool) {}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (startHook())
        return startHook()(program, arguments, workingFolder);
    // The detached process lives on when this one ends, and the result tells only whether it
    // started.
    return QProcess::startDetached(program, arguments, workingFolder);
}

void setStartHook(StartHook hook) { startHook() = std::move(hook); }

} // namespace vb
