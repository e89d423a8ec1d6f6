#pragma once
// frmKONTEXT111: the modal view options dialog of the input graphics page, opened by a right
// click on the structure view. It edits the load scales, for a plate the axis ratios and
// angles of the view (G0 row 111), and the layer switches; OK stores them on the active
// input set and redraws the structure view, then its legend.
#include "pages/optiondialog.h"
#include "platform/vb/handle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}

namespace pages::input {

class mdiESEITE1;

class frmKONTEXT111 : public OptionDialog {
public:
    // page: the loaded input graphics page that OK redraws (nullptr: nothing to redraw).
    frmKONTEXT111(int sprache, std::shared_ptr<db::Connection> connection, mdiESEITE1* page,
                  QWidget* owner = nullptr);
    ~frmKONTEXT111() override;

    // Reads the stored scales, switches and (plate) view into the controls; every step
    // reports its own error and loading goes on (Cancel in a box ends it).
    void Form_Load();
    // Places the dialog at 36 % of the screen's width and 16 % of its height.
    void Form_Resize() override;
    void cmdOK_Click() override;

    // OK redraws through this; the default draws the page's picture n on the screen.
    std::function<void(int picture)> redraw;

    float KMAL = 0, SPMP = 0, BM = 0, RM = 0; // as loaded, mm per unit

    std::array<QWidget*, 3> fraREITER{};
    QLineEdit *txtKM = nullptr, *txtSPMP = nullptr, *txtBM = nullptr, *txtRM = nullptr;
    std::array<QCheckBox*, 5> chkBO{}; // chkBO0 .. chkBO4

private:
    struct Tables;
    void build();
    bool tablesOpen() const override { return t_ != nullptr; }
    void closeTables() override;
    std::array<ScaleField, 4> scaleFields();

    vb::SharedHandle<db::Connection> connection_;
    mdiESEITE1* page_;
    vb::Handle<Tables> t_;
    std::array<QString, 4> scaleShown_; // the scale fields' texts as opened
};

// Opens the dialog modally over owner for the page's structure view.
void showViewOptions(mdiESEITE1& page, int sprache, std::shared_ptr<db::Connection> connection, QWidget* owner);

} // namespace pages::input
