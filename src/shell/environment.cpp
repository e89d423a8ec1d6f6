/*
 * Fills the environment with calls into the system, the settings store and the desktop. The
 * program folder is read once, so the QCoreApplication must exist by then; the other entries ask
 * anew at each call.
 */
#include "shell/environment.h"

#include "platform/vb/settings.h"
#include "platform/vb/system.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace shell {

core::Environment systemEnvironment()
{
    core::Environment e;
    e.programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    e.userName = [] { return vb::userName(); };
    e.localeName = [] { return vb::userLocaleName(); };
    e.decimalSeparator = [] { return vb::userDecimalSeparator(); };
    e.databaseFolder = [] {
        return vb::GetSetting(QStringLiteral("KAVELOR"), QStringLiteral("Extras"),
                              QStringLiteral("Datenbankpfad"));
    };
    // The program starts without arguments, in its own folder, where it can find files by relative
    // path.
    e.startProgram = [](const QString& program) {
        return vb::startProgram(program, {}, QFileInfo(program).absolutePath());
    };
    e.openDocument = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    e.endProgram = [] { QCoreApplication::exit(0); };
    return e;
}

} // namespace shell
