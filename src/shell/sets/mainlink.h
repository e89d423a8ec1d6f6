#pragma once
// What the input-set dialogs need of the main window. frmMAIN implements this; the
// dialogs and commands here never see the main window's own class.
#include "platform/boxtexts.h"
#include "platform/vb/rterror.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

namespace db { class Connection; }

namespace sets {

using vb::kProgramTitle;

// Menu items whose current captions title the commands' error boxes.
enum class MenuItem { Auswahl, Loeschen, ExpImp };

class MainLink {
public:
    virtual ~MainLink() = default;

    // The dialog protocol: the caller writes a mode letter, the dialog its answer.
    virtual QString tag() const = 0;
    virtual void setTag(const QString& tag) = 0;

    virtual int sprache() const = 0;                         // 1 English, 3 German
    virtual std::shared_ptr<db::Connection> cnnX() const = 0; // the working copy

    virtual void datensatzStatus() = 0;          // refresh status panel 6
    virtual void setBoGeaendert(bool changed) = 0;

    virtual QString projektsPfad() const = 0;
    virtual QString projekt() const = 0;
    virtual QString xmdbPfad() const = 0;        // full path of the working copy

    // Current caption of a menu item, access-key ampersand included.
    virtual QString menuCaption(MenuItem item) const = 0;

    // mnuDATEI, mnuAUSWERTEN and mnuEXTRAS together.
    virtual void setMainMenusEnabled(bool enabled) = 0;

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

    // The working copy; raises error 91 when the main window has none.
    db::Connection& workingCopy() const
    {
        const auto c = cnnX();
        if (!c)
            vb::raise(vb::err::ObjectVariable);
        return *c;
    }

    // The path of the project's own database, which the next Save overwrites.
    QString projectDatabasePath() const
    {
        return projektsPfad() + QLatin1Char('/') + projekt() + QLatin1Char('/') + kProgramTitle
               + QStringLiteral(".mdb");
    }
};

// The File menu commands on input sets. Each catches its own errors.
void mnuAUSWAHL_Click(MainLink& main);  // Select
void mnuLOESCHEN_Click(MainLink& main); // Delete
void mnuEXPIMP_Click(MainLink& main);   // Export-Import

} // namespace sets
