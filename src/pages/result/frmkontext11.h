#pragma once
// frmKONTEXT11: the modal diagram options dialog of the result page, opened by a right
// click on picture 11, 12, 14 or 15. It shows the clicked picture's G0 row (axis bounds and
// ranges; for a plate also margins, axis ratios and angles) and the drawing options of E4
// and A1; OK stores them on the active input set and redraws the affected pictures.
#include "pages/optiondialog.h"
#include "platform/vb/handle.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class Connection;
}

namespace store {
class clsDATEN;
}

namespace pages::result {

class mdiSEITE1;

class frmKONTEXT11 : public OptionDialog {
public:
    // picture: the number of the right-clicked picture (11, 12, 14 or 15); page: the loaded
    // result page that OK redraws (nullptr: nothing to redraw).
    frmKONTEXT11(int picture, int sprache, std::shared_ptr<db::Connection> connection, mdiSEITE1* page,
                 QWidget* owner = nullptr);
    ~frmKONTEXT11() override;

    // Reads the stored options into the fields and controls; every step reports its own
    // error and loading goes on (Cancel in a box ends it).
    void Form_Load();
    // Places the dialog beside the clicked picture of the page, on the screen.
    void Form_Resize() override;
    void optBOA1_Click(int index);
    void optBOA4_Click(int index);
    void cmdOK_Click() override;

    // OK redraws through this; the default draws the page's picture n on the screen.
    std::function<void(int picture)> redraw;

    // Fields as loaded (and as OK stores them).
    int16_t IDOBJEKT = 0;
    std::array<int16_t, 2> IT{0, 0};
    float KMAL = 0, SPMP = 0, BM = 0;
    float XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0, ZMIN = 0, ZMAX = 0;

    // Controls.
    std::array<QWidget*, 4> fraREITER{};
    QLineEdit *txtKM = nullptr, *txtSPMP = nullptr, *txtBM = nullptr;
    std::array<QGroupBox*, 2> fraREITER1{};
    std::array<QRadioButton*, 2> optBOA4{};
    QComboBox *cboXMIN = nullptr, *cboXDIFF = nullptr, *cboYMIN = nullptr, *cboYDIFF = nullptr;
    QComboBox *cboZMIN = nullptr, *cboZDIFF = nullptr;
    QCheckBox *chkBO0 = nullptr, *chkBO1 = nullptr, *chkBO2 = nullptr, *chkBO3 = nullptr;
    QCheckBox *chkBOA2 = nullptr, *chkBOA3 = nullptr;
    QGroupBox* fraREITER2 = nullptr;
    std::array<QRadioButton*, 6> optBOA1{};
    QComboBox *cboITX = nullptr, *cboITY = nullptr;
    QLineEdit *txtRL = nullptr, *txtRR = nullptr, *txtRO = nullptr, *txtRU = nullptr;

private:
    struct Tables;
    void build();
    bool tablesOpen() const override { return t_ != nullptr; }
    void closeTables() override;
    void readStored();
    void buildScales(QWidget* tab, std::vector<NumberField>& fields);
    void buildAxes(QWidget* tab);
    void buildElements(QWidget* tab);
    void buildPicture(QWidget* tab, std::vector<NumberField>& fields);
    using Range = std::optional<std::pair<float, float>>;
    bool storeBeam(OkSteps& ok, const Range& x, const Range& y);
    bool storePlate(OkSteps& ok, const Range& x, const Range& y);
    std::array<ScaleField, 3> scaleFields();

    int picture_;
    vb::SharedHandle<db::Connection> connection_;
    mdiSEITE1* page_;
    vb::Handle<Tables> t_;
    std::array<QString, 3> scaleShown_; // the scale fields' texts as opened
};

// Opens the dialog modally over owner for picture n of the page, beside that picture.
void showDiagramOptions(mdiSEITE1& page, int picture, int sprache, std::shared_ptr<db::Connection> connection,
                        QWidget* owner);

} // namespace pages::result
