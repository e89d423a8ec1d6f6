#pragma once
// The selection dialog: lists the input sets of the working copy, preselects the active
// one and on OK makes the chosen set the only active one. It talks to its caller only
// through the main window's Tag ("O", "A", "L" in; "OK" or "Abbrechen" out).
#include "shell/sets/mainlink.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace shell::sets {

class frmAUSWAHL : public QDialog {
    Q_OBJECT
public:
    // Loads at once (Form_Load); show it with exec().
    explicit frmAUSWAHL(MainLink& main);

    QListWidget* lstKEN() const { return lstKEN_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdABBRECHEN() const { return cmdABBRECHEN_; }

    // Item data roles of the list entries.
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int CommentRole = Qt::UserRole + 1;

public slots:
    void cmdOK_Click();
    void cmdABBRECHEN_Click();
    void reject() override; // Esc is the Abbrechen button

protected:
    void closeEvent(QCloseEvent* e) override; // the close control answers nothing

private:
    void Form_Load();
    void lstKEN_Click();

    MainLink& main_;
    QListWidget* lstKEN_;
    QPushButton* cmdOK_;
    QPushButton* cmdABBRECHEN_;
    bool filling_ = false;
};

// Writes the mode letter, shows the dialog modally and tells whether it answered "OK".
bool showAuswahl(MainLink& main, const QString& mode);

} // namespace shell::sets
