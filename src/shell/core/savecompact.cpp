#include "shell/core/savecompact.h"

#include "platform/db/connection.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "shell/core/shared.h"
#include "shell/core/rules.h"
#include "shell/core/workingcopy.h"

namespace shell::core {

using namespace detail;

bool saveProject(const Environment& env, const RunProperties& run, const CommandWindow& window,
                 const std::function<void()>& compact)
{
    const QString& title = window.title;
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    float size = 0;
    if (!s.step([&] { size = sizeInMB(vb::FileSystem::FileSize(makeWorkingCopyPath(env))); }))
        return false;
    if (!s.step([&] {
            if (size > 10.0f) {
                const QString text =
                    run.sprache == 1 ? QStringLiteral("Database reaches ") + vb::CStr(vb::Variant(size))
                                           + QStringLiteral(" MB! ") + kCrLf
                                           + QStringLiteral("Do you want to compact the file?")
                                     : QStringLiteral("Datenbank hat ") + vb::CStr(vb::Variant(size))
                                           + QStringLiteral(" MB erreicht! ") + kCrLf
                                           + QStringLiteral("Soll die Datei komprimiert werden?");
                // Its Help button opens the topic of Compact.
                if (vb::MsgBox(text, vb::vbYesNo + vb::vbQuestion + kMsgBoxHelpButton, title,
                               vb::joinPath(env.programFolder, kHelpFile), 34)
                        == vb::vbYes
                    && compact)
                    compact();
            }
        }))
        return false;
    if (window.busy)
        window.busy();
    bool written = false;
    s.run([&] {
        saveWorkingCopy(vb::object(run.session.cnnX), projectDatabasePath(run.session), env.saveProbe);
        written = true;
    });
    return written;
}

void compactWorkingCopy(const Environment& env, const RunProperties& run, const CommandWindow& window)
{
    const QString& title = window.title;
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    if (window.busy)
        window.busy();
    QString xm;
    float before = 0, after = 0, saving = 0;
    s.run({
        [&] { xm = makeWorkingCopyPath(env); },
        [&] { before = sizeInMB(vb::FileSystem::FileSize(xm)); },
        [&] { compactInPlace(vb::object(run.session.cnnX)); },
        [&] { after = sizeInMB(vb::FileSystem::FileSize(xm)); },
        [&] { saving = compactSaving(before, after); },
        [&] {
            const QString pc = vb::CStr(vb::Variant(saving));
            const QString mb = vb::CStr(vb::Variant(after));
            vb::MsgBox(run.sprache == 1 ? QStringLiteral("Database was compact about ") + pc
                                              + QStringLiteral(" % to ") + mb + QStringLiteral(" MB!")
                                        : QStringLiteral("Datenbank wurde um ") + pc + QStringLiteral(" % auf ") + mb
                                              + QStringLiteral(" MB komprimiert !"),
                       vb::vbOKOnly + vb::vbInformation, title);
        },
    });
}

} // namespace shell::core
