#include "shell/core/savecompact.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "shell/core/keptcopy.h"
#include "shell/core/rules.h"
#include "shell/core/shared.h"
#include "shell/core/userfolder.h"
#include "shell/core/workingcopy.h"

namespace shell::core {

using namespace detail;

namespace {

// What the project database is now, as far as this run knows: it is remembered beside the
// working copy too, for the start after a killed run. A note that cannot be written keeps the
// older one there, so that start asks once too often, never too seldom, and says so; a folder
// that is no longer the run's own gets nothing, and says so.
void recordCopied(const Environment& env, RunProperties& run, const db::FileStamp& stamp)
{
    run.copied = stamp;
    requireOwnFolder(run);
    writeOrigin(workingCopyFile(env), {run.session.PROJEKTSPFAD, run.session.PROJEKT, stamp});
}

// The same once the save is done: its box, should the note fail, begins with done, so that it
// does not read as if the save had failed.
void recordCopiedAfter(const Environment& env, RunProperties& run, const db::FileStamp& stamp, const QString& done)
{
    try {
        recordCopied(env, run, stamp);
    } catch (const vb::RtError& e) {
        vb::raise(e.number(), done + e.description());
    }
}

// The size of the open working copy, from the database itself: its folder may no longer be
// the run's own.
int64_t workingCopySize(const RunProperties& run)
{
    db::Connection& c = vb::object(run.session.cnnX);
    const auto pragma = [&](const char* name) {
        return vb::CDbl(c.openRecordset(QStringLiteral("PRAGMA ") + QLatin1String(name))->value(0));
    };
    return static_cast<int64_t>(pragma("page_count") * pragma("page_size"));
}

} // namespace

Saved saveProject(const Environment& env, RunProperties& run, const CommandWindow& window,
                  const std::function<void()>& compact, SaveRoad road)
{
    const QString& title = window.title;
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    float size = 0;
    if (!s.step([&] { size = sizeInMB(workingCopySize(run)); }))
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
            const QString aside = asidePath(workingCopyFile(env), run.session.PROJEKT);
            const int a = askChangedProject(changedProject(run.session.PROJEKT, p, aside, run.copied.known()), road,
                                            run.sprache, title);
            if (a == vb::vbCancel)
                return;
            if (a == vb::vbNo) {
                requireOwnFolder(run);
                copyAside(copy, aside);
                if (road == SaveRoad::Closing) {
                    saved = Saved::KeptAside; // the working copy goes with the run
                    return;
                }
                const db::FileStamp now = takeProjectAnew(copy, p);
                saved = Saved::KeptAside;
                if (window.takenAnew)
                    window.takenAnew();
                recordCopiedAfter(env, run, now,
                                  run.sprache == 1
                                      ? QStringLiteral("The changes of this run were kept as ") + aside
                                            + QStringLiteral(" and the project taken anew. ")
                                      : QStringLiteral("Die Änderungen dieses Laufs wurden unter ") + aside
                                            + QStringLiteral(" aufbewahrt und das Projekt neu übernommen. "));
                return;
            }
            r = saveWorkingCopy(copy, p, std::nullopt, env.saveProbe);
        }
        saved = Saved::Written;
        recordCopiedAfter(env, run, r.stamp,
                          run.sprache == 1 ? QStringLiteral("The project was saved. ")
                                           : QStringLiteral("Das Projekt wurde gespeichert. "));
    });
    return saved;
}

void compactWorkingCopy(const RunProperties& run, const CommandWindow& window)
{
    const QString& title = window.title;
    vb::ErrorScope s(kErrPrefix, title, vb::vbExclamation);
    if (window.busy)
        window.busy();
    float before = 0, after = 0, saving = 0;
    // A compaction that did not take place is not reported as done.
    if (!s.run({
            [&] { before = sizeInMB(workingCopySize(run)); },
            [&] {
                requireOwnFolder(run);
                compactInPlace(vb::object(run.session.cnnX));
            },
        })
        || s.failed())
        return;
    s.run({
        [&] { after = sizeInMB(workingCopySize(run)); },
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
