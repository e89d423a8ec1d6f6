#pragma once
// The main window: menus, status bar, start screen, child windows and their commands. It
// runs start-up, Save, Compact and the close sequence (startup.h, savecompact.h,
// shutdown.h) and does their window steps.
#include "shell/core/changedproject.h"
#include "shell/core/environment.h"
#include "shell/help.h"
#include "input/form/commands.h"
#include "shell/mdiautostart.h"
#include "pages/host.h"
#include "pages/printer.h"
#include "pages/registry.h"
#include "shell/evaluate.h"
#include "shell/core/runproperties.h"
#include "shell/core/shutdown.h"
#include "shell/core/startup.h"
#include "store/session.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMdiArea;
class QMdiSubWindow;

namespace db {
class Connection;
}

namespace shell {

class StatusBar;
class PageCommands;

class frmMAIN : public QMainWindow, private core::StartupWindow {
    Q_OBJECT
public:
    explicit frmMAIN(core::Environment env, QWidget* parent = nullptr);
    ~frmMAIN() override;

    // The one main window of the program (nullptr before it exists and after it is gone).
    static frmMAIN* instance();

    // Run properties.
    QString BENUTZER() const;
    QString DATENBANKPFAD() const;
    QString XMDBPFAD() const;
    const QString& PROJEKTSPFAD() const { return run_.session.PROJEKTSPFAD; }
    const QString& PROJEKT() const { return run_.session.PROJEKT; }
    const QString& BEARBEITER() const { return run_.bearbeiter; }
    int SPRACHE() const { return run_.sprache; }
    const QString& DEZIMALPUNKT() const { return run_.dezimalpunkt; }

    // The working copy cnnX, the presets cnnX_V (normal mode only) and the folders: what
    // this window hands to whatever creates accessors, drawing engines and pages.
    const store::Session& session() const { return run_.session; }

    // Text through which the modal dialogs answer ("OK", "Abbrechen", mode letters).
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // The working copy may differ from the project database.
    bool BOGEAENDERT() const { return bogeaendert_; }
    void setBOGEAENDERT(bool changed) { bogeaendert_ = changed; }
    // Start the frame program again at the close.
    bool BORAHMEN() const { return borahmen_; }
    void setBORAHMEN(bool restart) { borahmen_ = restart; }

    const QString& programFolder() const { return env_.programFolder; }
    bool developerMode() const { return run_.developer; }

    // The start-up. False when it ended the program or was left by Cancel.
    bool MDIForm_Load();
    // The start-up as the program runs it: nullopt when the main window goes on, else the
    // program's exit status (1 after a fatal message or a start-up left by Cancel).
    std::optional<int> startUp();
    // True once the program was ended at once.
    bool ended() const { return ended_; }
    // The exit status of that end: 1 after a fatal start-up message, else 0.
    int exitCode() const { return exitCode_; }

    // Refreshes status panel 6 from the working copy. Raises on a database failure.
    void DATENSATZSTATUS();

    // Close query: returns the cancel flag (non-zero keeps the program running).
    int MDIForm_QueryUnload(int closeMode);
    void MDIForm_Unload();
    // Runs the close query with the given mode and, unless cancelled, the unload.
    // Returns false when the close was cancelled.
    bool closeMain(int closeMode);

    // Commands of this window.
    void mnuSPEICHERN_Click();
    void mnuKOMPRIMIEREN_Click();
    void mnuSCHLIESSEN_Click();
    void mnuBEENDEN_Click();
    void mnuFRAGEZEICHEN_Click();
    void mnuHILFE_Click();
    void mnuREADME_Click();
    void mnuHINWEISE_Click();
    void mnuINFO_Click();

    // The input-set commands of the File menu.
    void mnuAUSWAHL_Click();
    void mnuLOESCHEN_Click();
    void mnuEXPIMP_Click();
    void mnuNEU_Click();
    void mnuOEFFNEN_Click();

    // The command panels of the status bar; the input form forwards Ctrl+S as panel 8.
    void stbMAIN_PanelClick(int panel);
    // New, Open and the save and discard panels of the input form.
    input::form::InputCommands& inputCommands() { return *input_; }

    // Menu items by their names (mnuDATEI, mnuNEU ...); menus give their menu action.
    QAction* menuItem(const QString& name) const;
    QMenu* menu(const QString& name) const;
    StatusBar* stbMAIN() const { return stb_; }
    QMdiArea* mdiArea() const { return mdi_; }
    mdiAUTOSTART* autostart() const { return autostart_; }

    // The loaded report pages, the program's printer, and what the pages take from here.
    pages::PageRegistry& pages() { return pages_; }
    pages::Printer& printer() { return printer_; }
    pages::PageHost& pageHost();
    // The Evaluate menu's commands and the pages' command panels.
    EvaluateCommands& evaluate() { return *evaluate_; }
    PageCommands& pageCommands() { return *pageCommands_; }
    const core::Environment& environment() const { return env_; }

    // The help viewer of the last help request (nullptr before the first).
    HelpViewer* helpViewer() const { return help_; }
    // Shows help: command 3 the contents page, 1 the page of the context number.
    void showHelp(int context, int command);
    void showHelpFile(const QString& helpFile, int context, int command);
    // F1: the help context of the highlighted menu item or of the focused control.
    void contextHelp();
    static int helpContextOf(const QObject* o);

signals:
    // Commands whose work is done elsewhere: the owner of that work connects here.
    void commandRequested(const QString& itemName);
    void panelClicked(int panel);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    // The window's steps of the start-up.
    void englishCaptions() override;
    void projectPanels() override;
    void datasetStatus() override { DATENSATZSTATUS(); }
    void showWindow() override;
    void startScreen() override;
    core::StartupOutcome load();
    void endProgram(int status = 0);
    void openDocument(const QString& fileName, const QString& title);
    void unloadChildren();
    // Save on its road: the command, or Yes to the save question at the close.
    void save(core::SaveRoad road);

    core::Environment env_;
    bool ended_ = false;
    int exitCode_ = 0;
    bool unloading_ = false;
    QString tag_;
    bool bogeaendert_ = false;
    bool borahmen_ = false;
    core::RunProperties run_;
    core::Shutdown shutdown_{env_, run_};

    class SetsLink;
    std::unique_ptr<SetsLink> setsLink_;
    class InputLink;
    std::unique_ptr<InputLink> inputLink_;
    std::unique_ptr<input::form::InputCommands> input_;
    class PageLink;
    std::unique_ptr<PageLink> pageLink_;
    pages::PageRegistry pages_;
    pages::Printer printer_;
    std::unique_ptr<EvaluateCommands> evaluate_;
    PageCommands* pageCommands_ = nullptr;

    QMdiArea* mdi_ = nullptr;
    StatusBar* stb_ = nullptr;
    QPointer<mdiAUTOSTART> autostart_;
    QPointer<HelpViewer> help_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
};

} // namespace shell
