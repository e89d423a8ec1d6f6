#include "shell/core/shutdown.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/files.h"
#include "platform/vb/messages.h"
#include "platform/vb/runtime.h"
#include "shell/core/keptcopy.h"
#include "shell/core/shared.h"
#include "shell/core/rules.h"
#include "shell/core/userfolder.h"

#include <memory>
#include <vector>

namespace shell::core {

using namespace detail;

int Shutdown::queryUnload(const Query& q, const Services& w)
{
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    int cancel = 0;
    const bool asks = q.closeMode == CloseByUser || q.closeMode == CloseByProgram;
    bool changed = q.changed;
    if (asks && q.inputUnsaved) {
        s.run([&] {
            if (w.showInput)
                w.showInput();
        });
        s.run([&] {
            const QString text = run_.sprache == 1 ? QStringLiteral("Do you want to save the input-data?")
                                                   : QStringLiteral("Sollen die Eingabedaten gespeichert werden?");
            const int a = vb::MsgBox(text, vb::vbYesNoCancel + vb::vbQuestion, q.title);
            if (a == vb::vbCancel) {
                cancel = 1;
            } else if (a == vb::vbYes) {
                // A refused field or a failed save keeps the program running with the form.
                if (!w.saveInput || !w.saveInput())
                    cancel = 1;
                else
                    changed = true; // the set went into the working copy
            }
        });
        if (cancel || s.left())
            return cancel;
    }
    s.run([&] {
        if (asks && changed) {
            const QString& projekt = run_.session.PROJEKT;
            const QString text = run_.sprache == 1
                                     ? QStringLiteral("Do you want to save changes to project ") + projekt
                                           + QStringLiteral("?")
                                     : QStringLiteral("Sollen die Änderungen in Projekt ") + projekt
                                           + QStringLiteral(" gespeichert werden?");
            const int a = vb::MsgBox(text, vb::vbYesNoCancel + vb::vbQuestion, q.title);
            if (a == vb::vbCancel) {
                cancel = 1;
                return;
            }
            changesDeclined_ = a == vb::vbNo;
            // A Save that did not reach the project database keeps the program running, so
            // that the changes are not deleted with the working copy.
            if (a == vb::vbYes && w.save && w.save())
                cancel = 1;
        }
    });
    if (cancel || s.left())
        return cancel;
    s.run([&] {
        if (q.closeMode == CloseByUser || q.backToFrame) {
            const QString frame = frameProgramPath(env_);
            if (vb::FileSystem::FileExists(frame) && env_.startProgram)
                env_.startProgram(frame);
        }
    });
    return cancel;
}

void Shutdown::unload(const std::function<void()>& unloadWindows, const std::function<bool()>& changed)
{
    vb::ErrorScope s(kErrPrefix, kTitle, vb::vbExclamation);
    vb::Handle<db::Recordset> rs;
    const bool developer = isDeveloperFolder(env_.programFolder);
    const QString user = userName(env_);
    store::Session& session = run_.session;
    QString xm;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        if (unloadWindows)
            unloadWindows();
    });
    if (!developer) {
        steps.push_back([&] {
            rs = vb::object(run_.archive).openRecordset(QStringLiteral("SELECT [PROG] FROM [ADMIN] WHERE [BENUTZER]=?"),
                                                        {vb::Variant(user)});
        });
        steps.push_back([&] {
            vb::object(rs).MoveFirst();
            if (rs->eof())
                vb::raise(vb::err::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
        });
        steps.push_back([&] { rs->setValue(QStringLiteral("PROG"), vb::Variant(kFrameProgram)); });
        steps.push_back([&] { rs->Update(); });
        steps.push_back([&] { rs->close(); });
        steps.push_back([&] {
            if (run_.archive)
                run_.archive->close();
            if (session.cnnX_V)
                session.cnnX_V->close();
            run_.archive.reset();
            session.cnnX_V.reset();
        });
    }
    steps.push_back([&] { xm = workingCopyFile(env_); });
    steps.push_back([&] {
        if (session.cnnX)
            session.cnnX->close();
        session.cnnX.reset();
    });
    steps.push_back([&] {
        // Changes nobody declined to save (the session or the task manager ended the
        // program) stay in the working copy; the next start offers them.
        if (changed && changed() && !changesDeclined_)
            return;
        requireOwnFolder(run_);
        vb::FileSystem::DeleteFile(xm);
        removeOrigin(xm);
    });
    for (const auto& f : steps) {
        if (!s.step(f))
            break; // Cancel: the rest stays as it is, the working copy too
    }
    // The run ends here: the next start may take the working copy (or what is left of it).
    run_.lock.reset();
}

} // namespace shell::core
