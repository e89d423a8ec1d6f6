#include "shell/environment.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QUrl>

namespace shell {

Environment Environment::system()
{
    Environment e;
    e.programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    e.localeName = [] {
        const QString n = QLocale::system().name();
        return n.section(QLatin1Char('_'), 0, 0);
    };
    e.decimalSeparator = [] { return QLocale::system().decimalPoint(); };
    e.startProgram = [](const QString& program) {
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    e.openDocument = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    e.endProgram = [] { QCoreApplication::exit(0); };
    return e;
}

} // namespace shell
