#pragma once
// Export and import of input sets between the working copy and another project's
// database. Writes "OK" into the main window's Tag when it unloads after another
// project's database was opened.
#include "shell/sets/mainlink.h"
#include "platform/vb/handle.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace shell::sets {

class FolderList;

class frmEXPIMP : public QDialog {
    Q_OBJECT
public:
    // Loads at once (Form_Load); show it with exec().
    explicit frmEXPIMP(MainLink& main);
    ~frmEXPIMP() override;

    QGroupBox* fraEXP() const { return fraEXP_; }
    QGroupBox* fraIMP() const { return fraIMP_; }
    FolderList* dirEXP() const { return dirEXP_; }
    QListWidget* lstEXP() const { return lstEXP_; }
    QListWidget* lstIMP() const { return lstIMP_; }
    QPushButton* cmdEXP() const { return cmdEXP_; }
    QPushButton* cmdIMP() const { return cmdIMP_; }
    QPushButton* cmdSCHLIESSEN() const { return cmdSCHLIESSEN_; }

    // The other project's database, while one is open.
    std::shared_ptr<db::Connection> cnnEXP() const { return BOEXP_ ? cnnEXP_ : nullptr; }

    // Item data roles of the list entries.
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int EmptyRole = Qt::UserRole + 1; // the "<leer>" line
    static constexpr int KenRole = Qt::UserRole + 2;

public slots:
    void cmdEXP_Click();
    void cmdIMP_Click();
    void cmdSCHLIESSEN_Click();

protected:
    void done(int r) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    // Pulls the dialog back inside its screen's available area, smaller if it has to be.
    void keepOnScreen();
    void dirEXP_Change(const QString& folder);
    // Opens the database at candidate and lists it in lstEXP before giving up the one open;
    // false when it could not be opened or listed (shown, the list left empty).
    bool openEXP(const QString& candidate);
    // Another save may have renamed a new file over the other project's database since the
    // dialog opened it: that file is then no longer the project, and takes no writes.
    enum class Reopen { NotReplaced, Reopened, Failed };
    // Opens it anew at its path and refills lstEXP when it was replaced.
    Reopen reopenIfReplaced();
    void Form_Unload();
    void LISTEFUELLEN(db::Connection& c, QListWidget* list);
    // Copies the sets chosen in list; false when one of them was not copied for another cause
    // than the user's answer (a failure, the set is no longer in src, or it is damaged).
    bool DATENSAETZEKOPIEREN(db::Connection& src, QListWidget* list, db::Connection& tgt);
    // The box of a chosen set that was not copied, in the dialog's language.
    void notCopied(const QString& german, const QString& english);
    // The boxes of a chosen set that is no longer in its project, or that has more than one
    // row in tables that hold one row per set.
    void notInProject(const QString& ken);
    void damaged(const QString& ken, const QStringList& tables);
    bool hasSelection(const QListWidget* list) const;
    bool refused(const QString& candidate) const;
    // Refills a list after a copy; a failure is shown and leaves the list empty.
    void refill(db::Connection& c, QListWidget* list);
    // Runs copy, then show, which lists the databases as they are now: also after a copy that
    // was refused, or ended by another program's lock. show is told whether every set was
    // copied as chosen (copy's result); when not, the source's list is stale too.
    void copyThenShow(const std::function<bool()>& copy, const std::function<void(bool asChosen)>& show);

    MainLink& main_;
    int sprache_ = 3;
    bool BOEXP_ = false;
    bool unloaded_ = false;
    vb::SharedHandle<db::Connection> cnnEXP_;

    QGroupBox* fraEXP_;
    QGroupBox* fraIMP_;
    FolderList* dirEXP_;
    QListWidget* lstEXP_;
    QListWidget* lstIMP_;
    QPushButton* cmdEXP_;
    QPushButton* cmdIMP_;
    QPushButton* cmdSCHLIESSEN_;
};

} // namespace shell::sets
