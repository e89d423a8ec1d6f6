#pragma once
// The frame both pages' option dialogs share: a modal tool window with the program's font,
// the watched view fields, OK's first checks, Abbrechen, and the unloading on close.
#include "pages/optionfields.h"

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pages {

class OptionDialog : public QDialog {
public:
    // Places the dialog; runs whenever it is shown.
    virtual void Form_Resize() = 0;
    // The check of a view field on the "Bild" tab; false keeps the focus in it.
    bool Validate(ViewField field);
    virtual void cmdOK_Click() = 0;
    void cmdABBRECHEN_Click();
    // Stops the view fields' checks and lets go of the tables; once.
    void Form_Unload();

    QLineEdit* viewField(ViewField field) const { return watch_->field(field); }

    int16_t BVERF = 0, SPRACHE = 0;
    // Made by the dialog's layout.
    QTabWidget* SSTab = nullptr;
    QLineEdit *txtMX = nullptr, *txtMY = nullptr, *txtOX = nullptr, *txtOY = nullptr, *txtOZ = nullptr;
    QPushButton *cmdOK = nullptr, *cmdABBRECHEN = nullptr;

protected:
    OptionDialog(const QString& name, const QString& caption, int sprache, QWidget* owner);

    // Once the layout made them: watches the view fields and connects OK and Abbrechen.
    void watchViewFields();
    // The start of OK: the tables are open and, for a plate, every view field passes again;
    // a refused one takes the focus on the tab pictureTab.
    bool okMayStore(int pictureTab);

    virtual bool tablesOpen() const = 0;
    virtual void closeTables() = 0;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    ViewFieldWatch* watch_ = nullptr;
    bool unloaded_ = false;
};

} // namespace pages
