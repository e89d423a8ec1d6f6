// The File menu commands Select, Delete and Export-Import.
#include "platform/vb/errorscope.h"
#include "platform/vb/messages.h"
#include "shell/sets/frmauswahl.h"
#include "shell/sets/frmexpimp.h"
#include "shell/sets/mainlink.h"
#include "shell/sets/setsdb.h"
#include "shell/sets/util.h"

namespace shell::sets {

void mnuAUSWAHL_Click(MainLink& main)
{
    vb::ErrorScope scope(kErrorPrefix, main.menuCaption(QStringLiteral("mnuAUSWAHL")), vb::vbExclamation);
    bool accepted = false;
    scope.run([&] { accepted = showAuswahl(main, QStringLiteral("A")); });
    if (scope.left() || !accepted)
        return;
    scope.run({[&] { main.datensatzStatus(); }, [&] { main.setBoGeaendert(true); }});
}

void mnuLOESCHEN_Click(MainLink& main)
{
    const QString title = main.menuCaption(QStringLiteral("mnuLOESCHEN"));
    vb::ErrorScope scope(kErrorPrefix, title, vb::vbExclamation);
    bool accepted = false;
    scope.run([&] { accepted = showAuswahl(main, QStringLiteral("L")); });
    if (scope.left() || !accepted)
        return;

    // The dialog has written the active flags: however Delete ends from here (a deletion that
    // meets another program's lock ends the whole command), the copy has changed and the panel
    // names the sets active now, refreshed again after each deletion.
    if (!scope.run({[&] { main.setBoGeaendert(true); }, [&] { main.datensatzStatus(); }}))
        return;

    // Asks for each active set and deletes those confirmed; Cancel in an error box ends it.
    std::vector<E1Row> rows;
    if (!scope.step([&] { rows = activeSets(main.workingCopy()); }))
        return;
    const bool en = main.sprache() == 1;
    for (const E1Row& r : rows) {
        const QString text = en ? QStringLiteral("File ") + r.ken + QStringLiteral(" will be deleted!")
                                : QStringLiteral("Datensatz ") + r.ken + QStringLiteral(" wird gelöscht!");
        int answer = vb::vbCancel;
        if (!scope.step([&] { answer = vb::MsgBox(text, vb::vbOKCancel | vb::vbExclamation, title); }))
            return;
        if (answer == vb::vbOK && !scope.run({[&] { deleteSet(main.workingCopy(), r.id); },
                                              [&] { main.datensatzStatus(); }}))
            return;
    }
}

void mnuEXPIMP_Click(MainLink& main)
{
    vb::ErrorScope scope(kErrorPrefix, main.menuCaption(QStringLiteral("mnuEXPIMP")), vb::vbExclamation);
    main.setMainMenusEnabled(false);
    scope.run([&] {
        frmEXPIMP dlg(main);
        dlg.exec();
    });
    // Imported sets keep their active flags.
    if (main.tag() == QLatin1String("OK"))
        scope.run({[&] { main.datensatzStatus(); }, [&] { main.setBoGeaendert(true); }});
    main.setMainMenusEnabled(true);
}

} // namespace shell::sets
