#pragma once
// The frame both pages' option dialogs share: a modal tool window with the program's font,
// the watched number fields, OK's first checks, Abbrechen, and the unloading on close.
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
    // The check of a number field when the focus leaves it (or at OK); false keeps the
    // focus in it. A field of a plate's tab passes on a beam, whose tab is not used.
    bool Validate(QLineEdit* field);
    virtual void cmdOK_Click() = 0;
    void cmdABBRECHEN_Click();
    // Stops the view fields' checks and lets go of the tables; once.
    void Form_Unload();

    QLineEdit* viewField(ViewField field) const;

    int16_t BVERF = 0, SPRACHE = 0;
    // Made by the dialog's layout.
    QTabWidget* SSTab = nullptr;
    QLineEdit *txtMX = nullptr, *txtMY = nullptr, *txtOX = nullptr, *txtOY = nullptr, *txtOZ = nullptr;
    QPushButton *cmdOK = nullptr, *cmdABBRECHEN = nullptr;

protected:
    OptionDialog(const QString& name, const QString& caption, int sprache, QWidget* owner);

    // Once the layout made them: watches the number fields (those of the dialog besides the
    // five view fields) and connects OK and Abbrechen.
    void watchFields(std::vector<NumberField> others);
    // The start of OK: the tables are open and every number field passes again; a refused
    // one takes the focus on its tab, and nothing is stored.
    bool okMayStore();

    virtual bool tablesOpen() const = 0;
    virtual void closeTables() = 0;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<NumberField> fields_;
    FieldWatch* watch_ = nullptr;
    bool unloaded_ = false;
};

} // namespace pages
