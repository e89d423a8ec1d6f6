#pragma once
// What the input-set dialogs need of the main window. frmMAIN implements this; the
// dialogs and commands here never see the main window's own class.
#include "platform/vb/boxtexts.h"
#include "platform/vb/files.h"
#include "store/mainlink.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

namespace shell::sets {

using vb::kProgramTitle;

class MainLink : public store::MainLink {
public:
    // The dialog protocol: the caller writes a mode letter, the dialog its answer.
    virtual QString tag() const = 0;
    virtual void setTag(const QString& tag) = 0;

    virtual QString projektsPfad() const = 0;
    virtual QString projekt() const = 0;
    virtual QString xmdbPfad() const = 0;        // full path of the working copy

    // Owner of the modal dialogs.
    virtual QWidget* window() = 0;

    // The main window's inner area (ScaleWidth x ScaleHeight) in global coordinates.
    virtual QRect innerArea()
    {
        QWidget* w = window();
        if (!w)
            return {};
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }

    // The path of the project's own database, which the next Save overwrites.
    QString projectDatabasePath() const
    {
        return vb::joinPath(projektsPfad(), projekt(), kProgramTitle + QStringLiteral(".mdb"));
    }
};

// The File menu commands on input sets. Each catches its own errors.
void mnuAUSWAHL_Click(MainLink& main);  // Select
void mnuLOESCHEN_Click(MainLink& main); // Delete
void mnuEXPIMP_Click(MainLink& main);   // Export-Import

} // namespace shell::sets
