#pragma once
// The input form: one input set, a beam or a plate, on two tabs (general data, actions)
// below an identification strip. The point loads sit in a grid made editable by a grid
// table editor; every other field is a text box. OK writes the form to a set, OEFFNEN
// fills it from one; the main window's commands show, save and close it.
// The grid editor holds its controls by QPointer: their classes must be complete here.
#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/surface/painter.h"
#include "input/clsflx.h"
#include "input/form/mainlink.h"
#include "platform/vb/handle.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace grid {
class GridWidget;
class TextOverlay;
class ComboOverlay;
}
namespace surface {
class PictureBox;
}
namespace vb {
class ErrorScope;
}
namespace store {
class clsDATEN;
}

namespace input::form {

class mdiEINGABE : public QWidget {
    Q_OBJECT
public:
    // Loads the form (Form_Load): captions of the language, the grid editor, the seven
    // table accessors on the active set, tab 0, a new set with the first tab's defaults.
    explicit mdiEINGABE(MainLink& main, QWidget* parent = nullptr);
    ~mdiEINGABE() override;

    // Writes the form to the set AKTID; false at the first failed write.
    bool OK(int32_t AKTID);
    // Reads the set AKTID into the form; the method of an opened set cannot be changed.
    void OEFFNEN(int32_t AKTID);

    // The set as a save would write it: the method, every field (with its default where it
    // has one), the grid's points and an edit still open in the grid.
    QStringList contents() const;
    // The form differs from the set as it was loaded or opened.
    bool hasUnsavedChanges() const;
    // Shows the form in front of the main window's other child windows.
    void bringToFront();

    // Closes the form without saving; the window goes away once control returns to the
    // event loop, so that a key handler of the form may close it.
    void unload();

    // Field checks as the fields' validate events: true keeps the focus in the field.
    bool txtKEN_Validate();
    bool txtL_Validate();
    bool txtB_Validate();
    bool txtEI_Validate(int index);
    bool txtIT_Validate(int index);
    bool txtKM_Validate(int index);
    // Loads and moments: a number of any sign and size a Single holds, or empty.
    bool txtP_Validate(int index);
    bool txtQ0_Validate(int index);
    bool txtM0_Validate(int index);
    bool txtQN_Validate(int index);
    bool txtMN_Validate(int index);
    // Every check of the fields a save writes, the identifier first, and that a field the
    // computation reads without a default (the bending stiffness) is not blank; on the first
    // failure the field gets the focus (its tab selected) and false is returned.
    bool checkAll();
    // The point loads against the length (a plate's also against the width) as the fields
    // stand now, an empty field at the default a save writes: on the first load off the
    // strip one box naming it, tab 1 in front and the focus on the load's coordinate in the
    // grid, and false. Runs once a method is chosen.
    bool checkPointLoads();
    // A strip of bending stiffness 0 under a load that bends it (store/bending.h), as the
    // fields and the grid stand now: one box naming the stiffness and the load, the focus in
    // the stiffness field (tab 0 in front), and false. Runs once the fields have passed their
    // checks and a method is chosen.
    bool checkBending();

    // State.
    int sprache() const { return sprache_; }
    bool newSet() const { return newSet_; }
    input::clsFLX& FLX(int index = 0) { return *flx_.at(size_t(index)); }

    // Controls, named as the form has them.
    QWidget* fraKEN;
    QLabel* lblKEN;
    QLineEdit* txtKEN;
    QLabel* lblKOM;
    QLineEdit* txtKOM;
    QTabWidget* SSTab;
    std::array<QWidget*, 2> fraREITER{};
    std::array<QGroupBox*, 3> fraREITER0{};
    std::array<QGroupBox*, 4> fraREITER1{}; // elements 0 and 3
    std::array<QWidget*, 5> fraBVERF1{};    // plate only
    QLabel* lblBVERF;
    QComboBox* cboBVERF;
    std::array<QLabel*, 2> lblL{};
    QLineEdit* txtL;
    QLabel* lblB;
    QLineEdit* txtB;
    std::array<QLineEdit*, 2> txtEI{};
    std::array<QLabel*, 2> lblEI{};
    std::array<QLineEdit*, 2> txtIT{};
    std::array<QLabel*, 2> lblIT{};
    std::array<QLineEdit*, 4> txtKM{};
    std::array<QLabel*, 4> lblKM{};
    std::array<QLabel*, 6> lblKMI{};
    std::array<QLineEdit*, 4> txtP{};
    std::array<QLabel*, 2> lblP{};
    std::array<QLabel*, 2> lblPI{};
    QLabel* lblPL2; // lblPL(2)
    QLabel* lblPR2; // lblPR(2)
    QLabel* lblQ;
    QLabel* lblM;
    std::array<QLabel*, 4> lblR{};
    std::array<QLineEdit*, 2> txtQ0{}, txtM0{}, txtQN{}, txtMN{};
    grid::GridWidget* msgFLX;
    grid::TextOverlay* txtFLX;
    grid::ComboOverlay* cboFLX;
    surface::PictureBox* picFLX;
    QPushButton* cmdH;
    QPushButton* cmdW;
    QPushButton* cmdK;
    QPushButton* cmdE;

    // Handlers, public so that the keys and events can be driven directly.
    void cboBVERF_Click();
    void SSTab_Click();
    void Form_KeyDown(int keyCode, int shift, QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void applyEnglish();
    void bindEditor();
    void wireGrid();
    void STANDARDWERTE(int tab);
    // The grid's columns 1 .. this one get "0" where they hold no number.
    static constexpr int kDefaultedGridCols = 3;
    void gridDefaults(vb::ErrorScope& sc);
    // The text fields of a tab that have a default, with it.
    std::vector<std::pair<QLineEdit*, const char*>> fieldDefaults(int tab) const;
    void readSet(int32_t AKTID);
    void FORMATIEREN(int tab);
    void Form_Unload();
    int currentTab() const;
    bool validate(QLineEdit* field, bool cancel);
    // Gives w the focus, its tab in front, now and again once pending events have run.
    void keepFocus(QWidget* w);
    // A field's text as a save writes it: trimmed, its default when empty.
    QString savedText(QLineEdit* field) const;
    bool fieldCheck(QLineEdit* field);
    // False, after a box naming it and with the focus in it, for a blank field whose value
    // the save must give.
    bool givenIfRequired(QLineEdit* field);
    float sectionsInX() const;
    // The text fields of loads and moments, each with the caption the form shows for it.
    std::vector<std::pair<QLineEdit*, QString>> loadFields() const;

    // A text box of the set that a strip's accessor saves and opens.
    struct StripField {
        store::clsDATEN* data;
        const char* column;
        QLineEdit* box;
        int K;
    };
    // The strips' text boxes, in the order they are saved and opened.
    std::vector<StripField> stripFields(bool beam) const;

    MainLink& main_;
    int sprache_ = 3;
    bool newSet_ = true;
    bool unloaded_ = false;
    bool validating_ = false;
    bool switching_ = false;
    int gridMethod_ = -1; // the grid's column set: -1 none yet, 0 a beam's, 1 a plate's
    bool headersDue_ = false; // the grid's headers are to be drawn anew
    const QEvent* lastKey_ = nullptr;
    QPointer<QWidget> lastTarget_;
    std::vector<vb::Handle<input::clsFLX>> flx_;
    vb::Handle<store::clsDATEN> e1_, e2_, e2_1_, e2_2_, e2_3_, e3_, e4_;
    QStringList baseline_; // contents() when the set was loaded or opened
};

} // namespace input::form
