#pragma once
// What the main window takes from the machine it runs on. The program uses the system's
// services; tests give their own folder, user, locale and settings, and record what the
// program starts, opens and ends instead of doing it.
#include <QString>
#include <functional>

namespace shell::core {

struct Environment {
    // Folder of the program file, without a trailing separator. Developer mode and every
    // path beside the program follow it.
    QString programFolder;

    std::function<QString()> userName;         // upper case, "UNBEK." when it cannot be read
    std::function<QString()> localeName;       // ISO 639 name of the user's locale
    std::function<QString()> decimalSeparator; // of the user's locale
    std::function<QString()> databaseFolder;   // settings value "Datenbankpfad", empty when missing

    // Starts another program without waiting for it; false when it could not be started.
    std::function<bool(const QString& program)> startProgram;
    // Opens a document with the desktop's default application; false on failure.
    std::function<bool(const QString& path)> openDocument;
    // Ends the program at once: nothing of the close sequence runs afterwards.
    std::function<void()> endProgram;

    // Called at the named stages of Save ("backup", "rename"); a test throws from it to
    // make that stage fail.
    std::function<void(const char* stage)> saveProbe;
};

} // namespace shell::core
