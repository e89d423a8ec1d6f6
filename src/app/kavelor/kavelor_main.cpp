// KAVELOR, the frame program stand-in: registers the current user's project in the
// administration row of ARCHIV.mdb and starts TARNO.
//
//   KAVELOR PROJECT-FOLDER PROJECT [ENGINEER]   write the row, run TARNO until it ends
//   KAVELOR                                     say what is registered and end
//
// The shared database folder is the settings value "Datenbankpfad" (section "Extras"
// of the settings of "KAVELOR"; see platform/settings.h for where that file lives).
#include "platform/vb/boxtexts.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/files.h"
#include "platform/vb/settings.h"
#include "platform/vb/system.h"
#include "platform/vb/runtime.h"
#include "store/schema.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <cstdio>

namespace {

void say(const QString& text, bool box)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
    if (box)
        QMessageBox::information(nullptr, QStringLiteral("KAVELOR"), text);
}

bool hasScreen()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString folder = vb::GetSetting(QStringLiteral("KAVELOR"), QStringLiteral("Extras"),
                                          QStringLiteral("Datenbankpfad"));
    const QString archiv = vb::joinPath(folder, QStringLiteral("ARCHIV.mdb"));
    const QString user = vb::userName();
    const bool box = hasScreen();

    if (folder.isEmpty() || !vb::FileSystem::FileExists(archiv)) {
        say(QStringLiteral("KAVELOR: no shared database ARCHIV.mdb; the settings value "
                           "\"Datenbankpfad\" (%1) names \"%2\".")
                .arg(QDir::toNativeSeparators(vb::settingsFile(QStringLiteral("KAVELOR"))), folder),
            box);
        return 1;
    }

    try {
        auto archive = db::Connection::open(archiv);
        if (args.isEmpty()) {
            auto rs = archive->openRecordset(
                QStringLiteral("SELECT [PROG],[PROJEKTSPFAD],[PROJEKT],[BEARBEITER] FROM [ADMIN] "
                               "WHERE [BENUTZER]=?"),
                {vb::Variant(user)});
            if (rs->eof()) {
                say(QStringLiteral("KAVELOR: no project is registered for %1.").arg(user), box);
                return 0;
            }
            say(QStringLiteral("KAVELOR: %1 is registered for project %2 in %3 (engineer %4); "
                               "program: %5.")
                    .arg(user, vb::textOf(rs->value(2)), QDir::toNativeSeparators(vb::textOf(rs->value(1))),
                         vb::textOf(rs->value(3)), vb::textOf(rs->value(0))),
                box);
            return 0;
        }
        if (args.size() > 3 || args.size() < 2) {
            std::fprintf(stderr, "usage: KAVELOR [PROJECT-FOLDER PROJECT [ENGINEER]]\n");
            return 2;
        }
        store::AdminRow row;
        row.BENUTZER = user;
        row.PROG = QStringLiteral("KAVELOR");
        row.PROJEKTSPFAD = QDir::cleanPath(QDir(args[0]).absolutePath());
        row.PROJEKT = args[1];
        row.BEARBEITER = args.size() > 2 ? args[2] : user;
        store::writeAdminRow(*archive, row);
        archive->close();
    } catch (const vb::RtError& e) {
        say(QStringLiteral("KAVELOR: %1 %2").arg(e.number()).arg(e.description()), box);
        return 1;
    }

    // TARNO runs as our child, so that a caller (or xvfb-run) waits for the session.
    const QString tarno = vb::joinPath(QCoreApplication::applicationDirPath(), vb::kProgramTitle,
                                       vb::kProgramTitle);
    if (!vb::FileSystem::FileExists(tarno)) {
        say(QStringLiteral("KAVELOR: the program %1 is missing.").arg(tarno), box);
        return 1;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setWorkingDirectory(QFileInfo(tarno).absolutePath());
    p.start(tarno, {});
    if (!p.waitForStarted()) {
        say(QStringLiteral("KAVELOR: %1 cannot be started.").arg(tarno), box);
        return 1;
    }
    p.waitForFinished(-1);
    return p.exitCode();
}
