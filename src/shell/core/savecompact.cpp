#include "shell/core/savecompact.h"

#include "platform/db/connection.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "shell/core/keptcopy.h"
#include "shell/core/rules.h"
#include "shell/core/shared.h"
#include "shell/core/workingcopy.h"

namespace shell::core {

using namespace detail;

namespace {

// What the project database is now, as far as this run knows: it is remembered beside the
// working copy too, for the start after a killed run. A file that cannot be written keeps the
// older stamp there, so that start asks once too often, never too seldom.
void recordCopied(const Environment& env, RunProperties& run, const db::FileStamp& stamp)
{
    run.copied = stamp;
    try {
        writeOrigin(makeWorkingCopyPath(env), {run.session.PROJEKTSPFAD, run.session.PROJEKT, stamp});
    } catch (const vb::RtError&) {
    }
}

} // namespace

Saved saveProject(const Environment& env, RunProperties& run, const CommandWindow& window,
                  const std::function<void()>& compact, SaveRoad road)
{
    const QString& title = window.title;
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    float size = 0;
    if (!s.step([&] { size = sizeInMB(vb::FileSystem::FileSize(makeWorkingCopyPath(env))); }))
        return Saved::No;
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
        return Saved::No;
    if (window.busy)
        window.busy();
    Saved saved = Saved::No;
    s.run([&] {
        db::Connection& copy = vb::object(run.session.cnnX);
        const QString p = projectDatabasePath(run.session);
        SaveResult r = saveWorkingCopy(copy, p, run.copied, env.saveProbe);
        if (!r.written) {
            const QString aside = asidePath(makeWorkingCopyPath(env), run.session.PROJEKT);
            const int a = askChangedProject(changedProject(run.session.PROJEKT, p, aside, run.copied.known()), road,
                                            run.sprache, title);
            if (a == vb::vbCancel)
                return;
            if (a == vb::vbNo) {
                copyAside(copy, aside);
                if (road == SaveRoad::Closing) {
                    saved = Saved::KeptAside; // the working copy goes with the run
                    return;
                }
                recordCopied(env, run, takeProjectAnew(copy, p));
                saved = Saved::KeptAside;
                if (window.takenAnew)
                    window.takenAnew();
                return;
            }
            r = saveWorkingCopy(copy, p, std::nullopt, env.saveProbe);
        }
        recordCopied(env, run, r.stamp);
        saved = Saved::Written;
    });
    return saved;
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
