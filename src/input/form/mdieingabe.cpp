/*
 * Builds and runs the form on which a beam or plate, its bedding and its loads are typed, and
 * refuses unfit values before they are saved. The constructor creates the widgets, then the grid
 * editor and the table objects, fills in defaults and records contents() as the baseline. Grid
 * events and buttons go to the editor behind FLX(). Fields are checked one by one when left,
 * through eventFilter, and together through checkAll; checkPointLoads and checkBending must come
 * after it, as they convert texts it has accepted. Form_Unload releases editor and tables once,
 * and unloaded_ then keeps later events away from them.
 */
#include "input/form/mdieingabe.h"

#include "platform/vb/boxtexts.h"
#include "platform/ui/boundary.h"

#include "input/form/bendingcheck.h"
#include "input/form/pointloads.h"
#include "input/form/wertpruefung.h"
#include "platform/vb/errorscope.h"
#include "platform/grid/gridwidget.h"
#include "platform/grid/overlays.h"
#include "platform/vb/messages.h"
#include "platform/surface/painter.h"
#include "platform/vb/runtime.h"
#include "store/clsdaten.h"
#include "store/inputcheck.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <optional>

namespace input::form {

namespace {

// What each column of the point-load grid holds, by method (0 beam, 1 plate).
const QStringList& gridColumnMeanings(int method)
{
    // The place in the list is the grid column, and the name is what cboBVERF_Click matches when
    // the method changes: Mx is column 3 of a beam and column 4 of a plate.
    static const QStringList beam{"Lfd", "x", "P", "Mx"};
    static const QStringList plate{"Lfd", "x", "y", "P", "Mx", "My"};
    return method == 0 ? beam : plate;
}

const QString kFehler = vb::kLaufzeitFehler + QStringLiteral(": ");

// Layout in pixels (positions of the original form are not known; the container tree,
// the order of the buttons and the captions are).
constexpr int kTabWidth = 790;
constexpr int kTabHeight = 500;
constexpr int kRow = 34;     // distance of two field rows
constexpr int kField = 100;  // width of a number field
constexpr int kFieldH = 26;

QFont formFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11.25);
    f.setBold(false); // set, not inherited: the captioned frames around are bold
    return f;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    // The label starts 2 pixels lower and is 2 pixels shorter than a field at the same y, so both
    // end on the same line: at y = 20 the label runs from 22 to 46 and the field from 20 to 46.
    l->setGeometry(x, y + 2, w, kFieldH - 2);
    return l;
}

// A number field differs only in its alignment. It has no validator, so every text can be typed
// and fieldCheck has to judge it.
QLineEdit* field(QWidget* parent, int x, int y, int w = kField, bool number = true)
{
    auto* t = new QLineEdit(parent);
    t->setGeometry(x, y, w, kFieldH);
    if (number)
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return t;
}

QLabel* corner(QWidget* parent, const QString& digit, int x, int y)
{
    auto* l = new QLabel(digit, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9);
    f.setBold(false);
    l->setFont(f);
    l->setGeometry(x, y + 2, 14, kFieldH - 2);
    return l;
}

QGroupBox* frame(QWidget* parent, const QString& caption, int x, int y, int w, int h)
{
    auto* g = new QGroupBox(caption, parent);
    g->setGeometry(x, y, w, h);
    return g;
}

// A frame without caption or border.
QWidget* plain(QWidget* parent, int x, int y, int w, int h)
{
    auto* f = new QWidget(parent);
    f->setGeometry(x, y, w, h);
    return f;
}

bool blank(const QString& s)
{
    // Spaces alone count as blank, so such a field takes its default like an empty one.
    return vb::Trim(s).isEmpty();
}

// A blank bending stiffness refused, naming the field.
QString missingStiffnessText(size_t K, bool plate, int sprache)
{
    // For strip 0 of a plate this gives "Biegesteifigkeit EI (Schnitt in y-Richtung) fehlt!", the
    // same field name that the refusal of a load uses.
    return stiffnessField(int(K), plate, sprache)
           + (sprache == 1 ? QStringLiteral(" is missing!") : QStringLiteral(" fehlt!"));
}

// Key codes of the original platform for a Qt key event.
int keyCodeOf(const QKeyEvent* k)
{
    const int key = k->key();
    // The keypad's decimal key arrives as a period or a comma depending on the layout, so both are
    // taken. Without the keypad modifier the same keys fall through to 0 and are typed normally.
    if ((k->modifiers() & Qt::KeypadModifier) && (key == Qt::Key_Period || key == Qt::Key_Comma))
        return 110;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65 .. 90 as on the original platform
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    // 0 stands for a key without a command here; eventFilter lets it pass untouched.
    return 0;
}

int shiftOf(const QKeyEvent* k)
{
    // The bits add up: Ctrl and Shift together give 3. Form_KeyDown tests single bits, so
    // Ctrl+Shift+S saves just as Ctrl+S does.
    int s = 0;
    if (k->modifiers() & Qt::ShiftModifier)
        s |= 1;
    if (k->modifiers() & Qt::ControlModifier)
        s |= 2;
    if (k->modifiers() & Qt::AltModifier)
        s |= 4;
    return s;
}

} // namespace

mdiEINGABE::mdiEINGABE(MainLink& main, QWidget* parent) : QWidget(parent), main_(main)
{
    setObjectName(QStringLiteral("mdiEINGABE"));
    // Closing the window leaves the object alive; unload() is what deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(formFont());
    // The widgets must exist before the language is applied and before the editor is bound to
    // them.
    build();

    // Form_Load.
    sprache_ = main_.sprache();
    if (sprache_ == 1)
        applyEnglish();
    flx_.clear();
    flx_.push_back(std::make_unique<input::clsFLX>(main_.session()));
    bindEditor();
    e1_ = std::make_unique<store::clsDATEN>(main_.session());
    e2_ = std::make_unique<store::clsDATEN>(main_.session());
    e2_1_ = std::make_unique<store::clsDATEN>(main_.session());
    e2_2_ = std::make_unique<store::clsDATEN>(main_.session());
    e2_3_ = std::make_unique<store::clsDATEN>(main_.session());
    e3_ = std::make_unique<store::clsDATEN>(main_.session());
    e4_ = std::make_unique<store::clsDATEN>(main_.session());
    e1_->setETABELLE(QStringLiteral("E1"));
    e2_->setETABELLE(QStringLiteral("E2"));
    e2_1_->setETABELLE(QStringLiteral("E2_1"));
    e2_2_->setETABELLE(QStringLiteral("E2_2"));
    e2_3_->setETABELLE(QStringLiteral("E2_3"));
    e3_->setETABELLE(QStringLiteral("E3"));
    e4_->setETABELLE(QStringLiteral("E4"));
    {
        const QSignalBlocker b(SSTab);
        SSTab->setCurrentIndex(0);
    }
    // Set before FORMATIEREN, which reads it to decide whether the method can be chosen.
    newSet_ = true;
    // Only the first page is filled here. The second gets its defaults when it is opened, and
    // savedText supplies them for a page that was not visited.
    STANDARDWERTE(0);
    FORMATIEREN(0);
    // The handlers are connected after the first defaults and layout are in place, so setting up
    // the form runs none of them.
    wireGrid();
    // The filter sits on the application, so it also sees keys and focus changes of the child
    // widgets. It gets the events of other windows too, which eventFilter has to sort out.
    qApp->installEventFilter(this);
    // Taken last, so the defaults filled in above belong to the starting state.
    baseline_ = contents();
}

mdiEINGABE::~mdiEINGABE()
{
    // The filter goes first, so that no event reaches the form while its parts are being released.
    // Form_Unload does nothing if the form was already closed or unloaded.
    qApp->removeEventFilter(this);
    Form_Unload();
}

// Creates the widgets with their German texts. What only a plate needs is placed in the containers
// of fraBVERF1: FORMATIEREN hides them as a whole for a beam, and checkAll recognises a plate-only
// load by its container. A new plate-only field has to go into one of them, or it stays visible
// and is checked for a beam as well.
void mdiEINGABE::build()
{
    fraKEN = plain(this, 0, 0, kTabWidth, 30);
    lblKEN = label(fraKEN, QStringLiteral("Datensatz"), 0, 2, 90);
    txtKEN = field(fraKEN, 95, 2, 120, false);
    txtKEN->setMaxLength(8);
    lblKOM = label(fraKEN, QStringLiteral("Kommentar"), 240, 2, 95);
    txtKOM = field(fraKEN, 340, 2, kTabWidth - 340, false);
    txtKOM->setMaxLength(50);

    SSTab = new QTabWidget(this);
    SSTab->setGeometry(0, 45, kTabWidth, kTabHeight);
    for (int i = 0; i < 2; ++i) {
        auto* page = new QWidget;
        fraREITER[size_t(i)] = plain(page, 0, 0, kTabWidth - 6, kTabHeight - 34);
        SSTab->addTab(page, i == 0 ? QStringLiteral(" Allgemeine Daten") : QStringLiteral("Einwirkungen"));
    }

    // Tab 0: method, dimensions, bending stiffness, sections, bedding.
    QWidget* r0 = fraREITER[0];
    lblBVERF = label(r0, QStringLiteral("Berechnungsverfahren"), 20, 20, 230);
    cboBVERF = new QComboBox(r0);
    cboBVERF->setGeometry(260, 20, 150, kFieldH + 2);
    cboBVERF->addItem(QStringLiteral("Balken"));
    cboBVERF->addItem(QStringLiteral("Platte"));
    // Qt makes the first item added to an empty list current. The index goes back to -1, so that
    // no method counts as chosen until someone picks one.
    cboBVERF->setCurrentIndex(-1);
    lblL[0] = label(r0, QStringLiteral("Länge L in x-Richtung [m]"), 20, 60, 230);
    txtL = field(r0, 260, 60);
    lblL[1] = label(r0, QStringLiteral("(Balken: Biegelinie in x-Richtung)"), 375, 60, 380);
    lblB = label(r0, QStringLiteral("Länge B in y-Richtung [m]"), 20, 60 + kRow, 230);
    txtB = field(r0, 260, 60 + kRow);

    fraREITER0[0] = frame(r0, QStringLiteral("Biegesteifigkeit"), 20, 145, 370, 110);
    txtEI[0] = field(fraREITER0[0], 15, 32);
    lblEI[0] = label(fraREITER0[0], QStringLiteral("Schnitt in y-Richtung EI [MNm²]"), 125, 32, 240);
    // The container starts one row below the first field, at 32 + 34 = 66, so its own contents
    // begin at y = 0.
    fraBVERF1[0] = plain(fraREITER0[0], 0, 32 + kRow, 370, kFieldH + 4);
    txtEI[1] = field(fraBVERF1[0], 15, 0);
    lblEI[1] = label(fraBVERF1[0], QStringLiteral("Schnitt in x-Richtung EI [MNm²]"), 125, 0, 240);

    fraREITER0[1] = frame(r0, QStringLiteral("Anzahl der Abschnitte"), 20, 270, 370, 110);
    txtIT[0] = field(fraREITER0[1], 15, 32);
    lblIT[0] = label(fraREITER0[1], QStringLiteral("in x-Richtung"), 125, 32, 240);
    fraBVERF1[1] = plain(fraREITER0[1], 0, 32 + kRow, 370, kFieldH + 4);
    txtIT[1] = field(fraBVERF1[1], 15, 0);
    lblIT[1] = label(fraBVERF1[1], QStringLiteral("in y-Richtung"), 125, 0, 240);

    fraREITER0[2] = frame(r0, QStringLiteral("Kontinuierlicher Bettungsmodul"), 405, 145, 360, 180);
    const char* km[4] = {"links vorne    k   [MN/m³]", "rechts vorne k   [MN/m³]", "rechts hinten k   [MN/m³]",
                         "links hinten    k   [MN/m³]"};
    fraBVERF1[2] = plain(fraREITER0[2], 0, 32 + 2 * kRow, 360, 2 * kRow);
    for (int i = 0; i < 4; ++i) {
        // Corners 1 and 2 lie directly in the frame at y = 32 and 66. Corners 3 and 4 lie in the
        // plate-only container, which starts at 100, at 0 and 34 within it, so the four rows keep
        // an even distance.
        QWidget* p = i < 2 ? static_cast<QWidget*>(fraREITER0[2]) : fraBVERF1[2];
        const int y = i < 2 ? 32 + i * kRow : (i - 2) * kRow;
        txtKM[size_t(i)] = field(p, 15, y);
        lblKM[size_t(i)] = label(p, QString::fromUtf8(km[i]), 125, y, 210);
        lblKMI[size_t(i)] = corner(p, QString::number(i + 1), 338, y);
    }

    // Tab 1: distributed loads, edge loads and moments, point loads.
    QWidget* r1 = fraREITER[1];
    fraREITER1[0] = frame(r1, QStringLiteral("Verteilte Lasten"), 20, 10, 360, 200);
    txtP[0] = field(fraREITER1[0], 15, 32);
    lblP[0] = label(fraREITER1[0], QStringLiteral("links vorne    p   [kN/m²]"), 125, 32, 210);
    lblPI[0] = corner(fraREITER1[0], QStringLiteral("1"), 338, 32);
    txtP[1] = field(fraREITER1[0], 15, 32 + kRow);
    lblP[1] = label(fraREITER1[0], QStringLiteral("rechts vorne p   [kN/m²]"), 125, 32 + kRow, 210);
    lblPI[1] = corner(fraREITER1[0], QStringLiteral("2"), 338, 32 + kRow);
    fraBVERF1[3] = plain(fraREITER1[0], 0, 32 + 2 * kRow, 360, 2 * kRow);
    txtP[2] = field(fraBVERF1[3], 15, 0);
    lblPL2 = label(fraBVERF1[3], QStringLiteral("rechts hinten p   [kN/m²]"), 125, 0, 210);
    // The digits 3 and 4 of the load frame are kept in lblKMI[4] and [5], behind the four of the
    // bedding frame; lblPI holds only the digits 1 and 2.
    lblKMI[4] = corner(fraBVERF1[3], QStringLiteral("3"), 338, 0);
    txtP[3] = field(fraBVERF1[3], 15, kRow);
    lblPR2 = label(fraBVERF1[3], QStringLiteral("links hinten    p   [kN/m²]"), 125, kRow, 210);
    lblKMI[5] = corner(fraBVERF1[3], QStringLiteral("4"), 338, kRow);

    fraREITER1[3] = frame(r1, QStringLiteral("Randlasten und Randmomente"), 395, 10, 370, 200);
    QGroupBox* rl = fraREITER1[3];
    lblQ = label(rl, QStringLiteral("Q [kN/m]"), 180, 24, 85);
    lblM = label(rl, QStringLiteral("M [kNm/m]"), 270, 24, 95);
    const char* rand[4] = {"linker Rand     (x = 0)", "rechter  Rand (x = L)", "vorderer Rand (y = 0)",
                           "hinterer Rand (y = B)"};
    fraBVERF1[4] = plain(rl, 0, 52 + 2 * kRow, 370, 2 * kRow);
    for (int k = 0; k < 2; ++k) {
        // k = 0 is the pair of edges across x, which a beam has too; k = 1 is the pair across y in
        // the plate-only container. Label 2k names the start edge and 2k + 1 the end edge, an
        // order that loadFields relies on.
        QWidget* p = k == 0 ? static_cast<QWidget*>(rl) : fraBVERF1[4];
        const int y0 = k == 0 ? 52 : 0;
        lblR[size_t(2 * k)] = label(p, QString::fromUtf8(rand[2 * k]), 10, y0, 165);
        txtQ0[size_t(k)] = field(p, 180, y0, 80);
        txtM0[size_t(k)] = field(p, 270, y0, 80);
        lblR[size_t(2 * k + 1)] = label(p, QString::fromUtf8(rand[2 * k + 1]), 10, y0 + kRow, 165);
        txtQN[size_t(k)] = field(p, 180, y0 + kRow, 80);
        txtMN[size_t(k)] = field(p, 270, y0 + kRow, 80);
    }

    // The grid group: grid, its overlays and the four buttons right of it.
    msgFLX = new grid::GridWidget(r1);
    msgFLX->setGeometry(20, 225, 560, 230);
    msgFLX->model().setCols(4);
    txtFLX = new grid::TextOverlay(r1);
    txtFLX->setText(QStringLiteral("Bitte diese Textbox nicht löschen!"));
    // The overlays are hidden unless a cell is open. The save takes a shown overlay as a sign that
    // a value was refused and stops.
    txtFLX->hide();
    cboFLX = new grid::ComboOverlay(r1);
    cboFLX->hide();
    picFLX = new surface::PictureBox(r1);
    cmdH = new QPushButton(QStringLiteral("Zeile einfügen"), r1);
    cmdW = new QPushButton(QStringLiteral("Zeile entfernen"), r1);
    cmdK = new QPushButton(QStringLiteral("Kopieren"), r1);
    cmdE = new QPushButton(QStringLiteral("Einfügen"), r1);
    int y = 225;
    for (QPushButton* b : {cmdH, cmdW, cmdK, cmdE}) {
        b->setGeometry(600, y, 165, 32);
        y += 42;
    }

    // Captioned frames are bold, their contents keep the form's font.
    for (QGroupBox* g : {fraREITER0[0], fraREITER0[1], fraREITER0[2], fraREITER1[0], fraREITER1[3]}) {
        QFont bold = formFont();
        bold.setBold(true);
        g->setFont(bold);
        // The search covers all levels, so fields inside the plain containers lose the inherited
        // bold as well. It also enlarges the corner digits, which is why the two loops after it
        // set their small font again and must stay behind it.
        for (QWidget* c : g->findChildren<QWidget*>())
            c->setFont(formFont());
    }
    for (QLabel* k : lblKMI) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9);
        f.setBold(false);
        k->setFont(f);
    }
    for (QLabel* k : lblPI) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9);
        f.setBold(false);
        k->setFont(f);
    }

    setMinimumSize(kTabWidth + 20, kTabHeight + 60);
    resize(kTabWidth + 30, kTabHeight + 70);
}

// Replaces the texts that have an English form; the others stay German. It leaves lblP and lblKM
// alone, as FORMATIEREN writes those anew for each method.
void mdiEINGABE::applyEnglish()
{
    SSTab->setTabText(0, QStringLiteral("general data"));
    SSTab->setTabText(1, QStringLiteral("stress"));
    lblKEN->setText(QStringLiteral("File"));
    lblKOM->setText(QStringLiteral("comment"));
    cmdH->setText(QStringLiteral("Insert row"));
    cmdW->setText(QStringLiteral("Remove row"));
    cmdK->setText(QStringLiteral("Copy"));
    cmdE->setText(QStringLiteral("Paste"));
    fraREITER1[0]->setTitle(QStringLiteral("distributed loads"));
    fraREITER1[3]->setTitle(QStringLiteral("load on edge of girder"));
    fraREITER0[0]->setTitle(QStringLiteral("flexural strength"));
    fraREITER0[1]->setTitle(QStringLiteral("number of sections"));
    fraREITER0[2]->setTitle(QStringLiteral("bedding modul"));
    lblL[0]->setText(QStringLiteral("girder length [m]"));
    lblB->setText(QStringLiteral("girder width [m]"));
    lblEI[0]->setText(QStringLiteral("flexural strength [MNm²]"));
    lblEI[1]->setText(QStringLiteral("flexural strength [MNm²]"));
    lblIT[0]->setText(QStringLiteral("number of sections"));
    lblIT[1]->setText(QStringLiteral("number of sections"));
    // Refilling the list is no choice of a method.
    const QSignalBlocker b(cboBVERF);
    // Clearing the list drops the selection, so the index is held and put back. Both lists have
    // the beam first and the plate second, so the same index means the same method.
    const int keep = cboBVERF->currentIndex();
    cboBVERF->clear();
    cboBVERF->addItem(QStringLiteral("girder"));
    cboBVERF->addItem(QStringLiteral("plate"));
    cboBVERF->setCurrentIndex(keep);
}

void mdiEINGABE::bindEditor()
{
    // The editor works on these four widgets, so they have to be handed over before the first call
    // that touches the grid.
    input::clsFLX& f = *flx_[0];
    f.EFLX(msgFLX);
    f.ETXT(txtFLX);
    f.EPIC(picFLX);
    f.ECBO(cboFLX);
}

void mdiEINGABE::wireGrid()
{
    // Errors never reach the event loop; the editor reports its own, the rest end in ui::guard.
    using grid::GridWidget;
    // The first argument tells the editor what happened: in the calls below 0 with EINFUEGEN takes
    // over an open cell, -1 copies or pastes, -2 comes from the mouse button, and other values are
    // the typed character.
    connect(msgFLX, &GridWidget::doubleClicked, this, ui::guard("DblClick", [this] { FLX().BEARBEITEN(0, 0); }));
    connect(msgFLX, &GridWidget::keyPressed, this, ui::guard("KeyPress", [this](int& keyAscii) {
        FLX().BEARBEITEN(int16_t(keyAscii), 0);
        // Enter is followed by the defaults, so cells left blank in the grid get their 0 at once.
        if (keyAscii == 13)
            STANDARDWERTE(currentTab());
    }));
    connect(msgFLX, &GridWidget::clicked, this, ui::guard("Click", [this] {
        // The open cell is taken over before the defaults run, which would otherwise look at a
        // grid that lacks the text just typed.
        FLX().EINFUEGEN(0);
        STANDARDWERTE(currentTab());
    }));
    connect(msgFLX, &GridWidget::mouseDown, this,
            ui::guard("MouseDown", [this](int, int, float x, float) { FLX().BEARBEITEN(-2, x); }));
    connect(msgFLX, &GridWidget::mouseUp, this,
            ui::guard("MouseUp", [this](int, int, float, float) { FLX().EINFUEGEN(-2); }));
    connect(msgFLX, &GridWidget::scrolled, this, ui::guard("Scroll", [this] {
        if (switching_)
            return; // the column set is being replaced; the switch redraws the headers
        FLX().EINFUEGEN(0);
        FLX().BESCHRIFTEN();
    }));
    connect(msgFLX, &GridWidget::mouseMoved, this,
            ui::guard("MouseMove", [this](int, int, float x, float y) { FLX().TOOLTIP(x, y); }));
    // A value wider than its column widens it, rows come and go: the headers above follow,
    // once, when the change is done.
    connect(&msgFLX->model(), &grid::GridModel::layoutChanged, this, [this] {
        // One redraw is already queued, and it will show this change too.
        if (headersDue_)
            return;
        headersDue_ = true;
        QTimer::singleShot(0, this, ui::guard("BESCHRIFTEN", [this] {
            // Cleared before drawing, so a change of layout during the drawing queues another
            // redraw.
            headersDue_ = false;
            // The form may have been unloaded between the change and this call, and the editor is
            // gone then.
            if (!unloaded_)
                FLX().BESCHRIFTEN();
        }));
    });
    // Without tracking Qt reports mouse moves only while a button is held, and the header's
    // tooltips in eventFilter would not follow the pointer.
    picFLX->setMouseTracking(true);
    auto overlayKey = ui::guard("Overlay", [this](int& keyAscii) {
        FLX().EINFUEGEN(int16_t(keyAscii));
        STANDARDWERTE(currentTab());
    });
    connect(txtFLX, &grid::TextOverlay::keyPressed, this, overlayKey);
    connect(cboFLX, &grid::ComboOverlay::keyPressed, this, overlayKey);
    connect(cmdH, &QPushButton::clicked, this, ui::guard("cmdH", [this] {
        // The open cell is taken over before rows move, while it still stands for the row it was
        // opened in. The blanks of the inserted row are filled afterwards.
        FLX().EINFUEGEN(0);
        FLX().ZEILEEINFUEGEN();
        STANDARDWERTE(currentTab());
    }));
    connect(cmdW, &QPushButton::clicked, this, ui::guard("cmdW", [this] {
        FLX().EINFUEGEN(0);
        FLX().ZEILEENTFERNEN();
        STANDARDWERTE(currentTab());
    }));
    connect(cmdK, &QPushButton::clicked, this, ui::guard("cmdK", [this] { FLX().BEARBEITEN(-1, 0); }));
    connect(cmdE, &QPushButton::clicked, this, ui::guard("cmdE", [this] { FLX().EINFUEGEN(-1); }));
    // The signal also comes when code sets the index, so the grid's columns follow the method
    // whichever way it changes.
    connect(cboBVERF, &QComboBox::currentIndexChanged, this, ui::guard("cboBVERF", [this] { cboBVERF_Click(); }));
    connect(SSTab, &QTabWidget::currentChanged, this, ui::guard("SSTab", [this] { SSTab_Click(); }));
}

int mdiEINGABE::currentTab() const
{
    return SSTab->currentIndex();
}

// ---- method switch, tabs, defaults, looks --------------------------------------------------

void mdiEINGABE::cboBVERF_Click()
{
    // Switches the grid between the columns of a beam and a plate. The rows are read by column
    // name under the old method, the columns are set anew, and the rows are written back by name.
    // A beam row x = 2, P = 10, Mx = 3 becomes a plate row with x = 2, P = 10, Mx = 3 and y and My
    // empty until the defaults run; the way back drops y and My.
    const int i = cboBVERF->currentIndex();
    input::clsFLX& f = FLX();
    // Raises switching_ for the whole call and lowers it on every way out, an exception included.
    // Left raised, it would stop the grid's scroll handler for good.
    struct Switching {
        bool& b;
        explicit Switching(bool& x) : b(x) { b = true; }
        ~Switching() { b = false; }
    } switching(switching_);
    const int16_t w = 15;
    const int16_t z = 0, one = 1, two = 2;
    // Limits make the editor test that a coordinate, load or moment is a number; any
    // Single passes them. A position is held to the strip when the set is saved
    // (checkPointLoads), against the length as it then stands.
    const store::Limits load = store::inputLimits(QStringLiteral("E3"), QStringLiteral("P"));
    // Coordinates, loads and moments share one pair of limits, taken from column P of table E3.
    const float low = load.min, high = load.max;
    // The point loads typed so far keep their meaning, not their column's place: a beam has
    // no y and My, which a plate has between and after its others.
    const bool remap = (i == 0 || i == 1) && (gridMethod_ == 0 || gridMethod_ == 1) && i != gridMethod_;
    std::vector<std::map<QString, QString>> typed;
    if (remap) {
        // A cell still open belongs to the old columns, so it goes into the grid before the rows
        // are read.
        f.EINFUEGEN(0);
        const grid::GridModel& g = msgFLX->model();
        const QStringList& from = gridColumnMeanings(gridMethod_);
        for (int r = g.fixedRows(); r < g.rows(); ++r) {
            std::map<QString, QString>& row = typed.emplace_back();
            // Column 0 is left out: the running number belongs to the row and is not carried over.
            for (int c = 1; c < int(from.size()) && c < g.cols(); ++c)
                row[from[c]] = g.textMatrix(r, c);
        }
    }
    if (i == 0) {
        f.ELSB({12.5, w, w, w});
        f.ELST1({"Lfd.", "x", "P", "M{t,1}x"});
        f.ELST2({"Nr.", "[m]", "[kN]", "[kNm]"});
        f.ELSTTT({"Lfd. Nr. der Einwirkung", "x-Koordinate [m]", "vertikale Belastung P [kN]",
                  "Moment M [kNm] um die x-Achse"});
        f.ELSTYP({one, z, z, z, z});
        f.ELFORMAT({"#0", "#0.00", "#0.00", "#0.00", "#0.00"});
        f.ELA({one, two, two, two, two});
        // The entries follow the columns from 0 on, so the empty first one leaves the running
        // number without a limit.
        f.ELMIN({{}, low, low, low});
        f.ELMAX({{}, high, high, high});
    } else if (i == 1) {
        f.ELSB({12.5, w, w, w, w, w});
        f.ELST1({"Lfd.", "x", "y", "P", "M{t,1}x", "M{t,1}y"});
        f.ELST2({"Nr.", "[m]", "[m]", "[kN]", "[kNm]", "[kNm]"});
        f.ELSTTT({"Lfd. Nr. der Einwirkung", "x-Koordinate [m]", "y-Koordinate [m]", "vertikale Belastung P [kN]",
                  "Moment M [kNm] um die x-Achse", "Moment M [kNm] um die y-Achse"});
        f.ELSTYP({one, z, z, z, z, z, z});
        f.ELFORMAT({"#0", "#0.00", "#0.00", "#0.00", "#0.00", "#0.00", "#0.00"});
        f.ELA({one, two, two, two, two, two, two});
        f.ELMIN({{}, low, low, low, low, low});
        f.ELMAX({{}, high, high, high, high, high});
    }
    // Without a method, index -1, the grid keeps its columns and gridMethod_ its value, so a later
    // choice still knows under which names the cells were filled.
    if (i == 0 || i == 1) {
        gridMethod_ = i;
        f.SCHRIFTEINSTELLUNGEN(QString(), 11, false, false, false, 0);
        f.BESCHRIFTEN();
    }
    if (remap) {
        grid::GridModel& g = msgFLX->model();
        const QStringList& to = gridColumnMeanings(i);
        // Entry k belongs to data row k, as the rows were read in order. The test against rows()
        // keeps the writing inside the grid should it have fewer rows now.
        for (std::size_t k = 0; k < typed.size() && g.fixedRows() + int(k) < g.rows(); ++k) {
            const int r = g.fixedRows() + int(k);
            for (int c = 1; c < int(to.size()) && c < g.cols(); ++c) {
                const auto it = typed[k].find(to[c]);
                // A column the old method did not have is emptied on purpose: from beam to plate,
                // column 2 may still hold the beam's P, which would otherwise be read as y.
                g.setTextMatrix(r, c, it != typed[k].end() ? it->second : QString());
            }
        }
        // A plate's new y starts as in a row added now.
        vb::ErrorScope sc(kFehler, QStringLiteral("Aktualisieren"));
        gridDefaults(sc);
    }
    STANDARDWERTE(0);
    // Shows or hides the plate-only fields and renames the corner labels for the new method.
    FORMATIEREN(0);
}

void mdiEINGABE::SSTab_Click()
{
    // A page gets its defaults when it is opened. FORMATIEREN acts only for page 0.
    STANDARDWERTE(currentTab());
    FORMATIEREN(currentTab());
}

std::vector<std::pair<QLineEdit*, const char*>> mdiEINGABE::fieldDefaults(int tab) const
{
    // The one list of defaults, used both to fill blank fields and by savedText to read them. The
    // bending stiffness is absent: a blank one stays blank, and givenIfRequired can ask for it.
    std::vector<std::pair<QLineEdit*, const char*>> d;
    if (tab == 0) {
        d.push_back({txtL, "5"});
        d.push_back({txtB, "1"});
        for (QLineEdit* t : txtIT)
            d.push_back({t, "4"});
        for (QLineEdit* t : txtKM)
            d.push_back({t, "0"});
    } else if (tab == 1) {
        for (QLineEdit* t : txtP)
            d.push_back({t, "0"});
        for (size_t k = 0; k < 2; ++k) {
            for (QLineEdit* t : {txtQ0[k], txtM0[k], txtQN[k], txtMN[k]})
                d.push_back({t, "0"});
        }
    }
    return d;
}

void mdiEINGABE::STANDARDWERTE(int tab)
{
    vb::ErrorScope sc(kFehler, QStringLiteral("Aktualisieren"));
    // A field takes its default only when empty: a text that is no number (a decimal point
    // typed in German) stays for the field's check to refuse at the latest on saving;
    // replaced, "1.5" would silently become 5 m or 0 kN.
    if (tab == 1)
        gridDefaults(sc);
    for (const auto& [t, v] : fieldDefaults(tab)) {
        sc.run([&] {
            // Only blank fields are written, so calling this again after each grid action leaves
            // typed values as they are.
            if (blank(t->text()))
                t->setText(QString::fromLatin1(v));
        });
    }
}

void mdiEINGABE::gridDefaults(vb::ErrorScope& sc)
{
    grid::GridModel& g = msgFLX->model();
    // Both start at 0, so if reading the grid's size fails, the loops below do not run at all.
    int fixed = 0, rows = 0;
    sc.run([&] {
        fixed = g.fixedRows();
        rows = g.rows();
    });
    for (int r = fixed; r < rows && !sc.left(); ++r)
        for (int c = 1; c <= kDefaultedGridCols && !sc.left(); ++c)
            sc.run([&] {
                if (blank(g.textMatrix(r, c)))
                    g.setTextMatrix(r, c, QStringLiteral("0"));
            });
}

void mdiEINGABE::FORMATIEREN(int tab)
{
    // The work for both pages is done with page 0, the labels of the distributed loads on the
    // second page included.
    if (tab != 0)
        return;
    vb::ErrorScope sc(kFehler, QStringLiteral("Formatieren"));
    // An opened set keeps its method; one stored without a method may still get one,
    // or it could never be saved.
    sc.run([&] { cboBVERF->setEnabled(newSet_ || cboBVERF->currentIndex() < 0); });
    // No method, index -1, counts as not a beam, so a new form shows the plate's fields until a
    // method is chosen.
    const bool beam = cboBVERF->currentIndex() == 0;
    for (QWidget* f : fraBVERF1)
        sc.run([&] { f->setVisible(!beam); });
    if (beam) {
        // A beam has only a left and a right end, so front and back drop out of the labels.
        // loadFields takes the titles of its messages from lblP, so these follow.
        sc.run({[&] { lblP[0]->setText(QStringLiteral("links    p   [kN/m²]")); },
                [&] { lblP[1]->setText(QStringLiteral("rechts p   [kN/m²]")); },
                [&] { lblKM[0]->setText(QStringLiteral("links    k   [MN/m³]")); },
                [&] { lblKM[1]->setText(QStringLiteral("rechts k   [MN/m³]")); }});
    } else {
        sc.run({[&] { lblP[0]->setText(QStringLiteral("links vorne    p   [kN/m²]")); },
                [&] { lblP[1]->setText(QStringLiteral("rechts vorne p   [kN/m²]")); },
                [&] { lblKM[0]->setText(QStringLiteral("links vorne    k   [MN/m³]")); },
                [&] { lblKM[1]->setText(QStringLiteral("rechts vorne k   [MN/m³]")); }});
    }
}

// ---- field checks ---------------------------------------------------------------------------

// The limit of the sections in y; a number beyond a Single in x counts as the largest one.
float mdiEINGABE::sectionsInX() const
{
    const double v = vb::Val(txtIT[0]->text());
    // The value is limited before it becomes a float, because a double beyond that range has no
    // defined result: 1e300 turns into FLT_MAX.
    return float(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
}

bool mdiEINGABE::fieldCheck(QLineEdit* t)
{
    // The field's text goes in as a copy: the field keeps its blanks.
    QString txt = t->text();
    // The identifier only has to be there; it has no numeric limits and is settled before them.
    if (t == txtKEN) {
        if (!vb::Trim(txtKEN->text()).isEmpty())
            return true;
        vb::MsgBox(QStringLiteral("Datensatzkennzeichnung fehlt!"), vb::vbExclamation, QStringLiteral("Datenfehler"));
        return false;
    }
    // The limits are those the stored input set is held to before it is computed.
    auto check = [&](const store::Limits& l, const QString& title) {
        // Range and whole-number rule come from the table's limits, so the form holds no numbers
        // of its own that could drift away from the stored rule.
        return WERTPRUEFUNG(txt, l.min, l.max, l.whole, false, title, sprache_);
    };
    auto column = [](const char* table, const char* name) {
        return store::inputLimits(QString::fromLatin1(table), QString::fromLatin1(name));
    };
    auto in = [t](const auto& fields) { return std::find(fields.begin(), fields.end(), t) != fields.end(); };
    if (t == txtL)
        return check(column("E2", "L"), QStringLiteral("Länge"));
    if (t == txtB)
        return check(column("E2", "B"), QStringLiteral("Breite"));
    if (in(txtEI))
        return check(column("E2_1", "EI"), QStringLiteral("Biegesteifigkeit"));
    if (in(txtKM))
        return check(column("E2_2", "KM"), QStringLiteral("Bettungsmoduln"));
    if (t == txtIT[0])
        return check(column("E2_1", "IT"), QStringLiteral("Anzahl der Abschnitte in x-Richtung"));
    // The limit in y depends on the text now in the x field. Changing x later can make an accepted
    // y wrong, which checkAll finds because it checks both again.
    if (t == txtIT[1])
        return check(store::sectionsInY(sectionsInX()), QStringLiteral("Anzahl der Abschnitte in y-Richtung"));
    // Loads and moments take any sign and size that a Single holds.
    for (const auto& [load, title] : loadFields()) {
        // The list is searched for the field because it also supplies the title of the message.
        if (t != load)
            continue;
        if (in(txtP))
            return check(column("E2_2", "P"), title);
        if (in(txtQ0))
            return check(column("E2_3", "Q0"), title);
        if (in(txtM0))
            return check(column("E2_3", "M0"), title);
        if (in(txtQN))
            return check(column("E2_3", "QN"), title);
        // P, Q0, M0 and QN are ruled out above, so a load field that gets here is one of the two
        // MN.
        return check(column("E2_3", "MN"), title);
    }
    // A field that belongs to no group, such as the comment, has no rule and is accepted.
    return true;
}

std::vector<std::pair<QLineEdit*, QString>> mdiEINGABE::loadFields() const
{
    // A field's title is its label as shown now (the corner labels follow the method),
    // German in both languages as the labels are, without the blanks that align them.
    auto caption = [](const QLabel* l) { return l->text().simplified(); };
    auto edge = [&](const QLabel* side, const QLabel* column) {
        // Side and quantity together make the title, for instance "linker Rand (x = 0), Q [kN/m]".
        return caption(side) + QStringLiteral(", ") + caption(column);
    };
    std::vector<std::pair<QLineEdit*, QString>> fields{{txtP[0], caption(lblP[0])},
                                                       {txtP[1], caption(lblP[1])},
                                                       {txtP[2], caption(lblPL2)},
                                                       {txtP[3], caption(lblPR2)}};
    for (size_t k = 0; k < 2; ++k) {
        // The label index mirrors build: 2k is the edge at 0, where Q0 and M0 act, and 2k + 1 the
        // edge at the far end, where QN and MN act.
        fields.emplace_back(txtQ0[k], edge(lblR[2 * k], lblQ));
        fields.emplace_back(txtM0[k], edge(lblR[2 * k], lblM));
        fields.emplace_back(txtQN[k], edge(lblR[2 * k + 1], lblQ));
        fields.emplace_back(txtMN[k], edge(lblR[2 * k + 1], lblM));
    }
    return fields;
}

bool mdiEINGABE::validate(QLineEdit* t, bool focus)
{
    // Mind the sense of the results: fieldCheck returns true for an accepted value, while this
    // method returns true when the field must not be left.
    const bool ok = fieldCheck(t);
    if (!ok && focus)
        keepFocus(t); // in the field, until it is corrected
    return !ok; // Cancel
}

void mdiEINGABE::keepFocus(QWidget* w)
{
    // The page that holds the widget is turned to first, as a widget on a hidden page cannot
    // receive the focus. The walk over the pages spares the callers from knowing where a field
    // lies.
    for (int tab = 0; tab < int(fraREITER.size()); ++tab)
        if (fraREITER[size_t(tab)]->isAncestorOf(w))
            SSTab->setCurrentIndex(tab);
    QPointer<QWidget> p(w);
    w->setFocus(Qt::OtherFocusReason);
    // When this is called while a field is losing the focus, the change to the next control is
    // still under way and would win. The focus is therefore set once more from the event loop, if
    // the widget still exists.
    QTimer::singleShot(0, w, [p] {
        if (p)
            p->setFocus(Qt::OtherFocusReason);
    });
}

QString mdiEINGABE::savedText(QLineEdit* field) const
{
    // Gives the text the checks have to reckon with: what was typed without outer blanks, else the
    // field's default. A blank length counts as "5" although the field shows nothing; a field
    // without a default gives an empty text.
    const QString t = vb::Trim(field->text());
    if (!t.isEmpty())
        return t;
    for (int tab = 0; tab < SSTab->count(); ++tab)
        for (const auto& [f, v] : fieldDefaults(tab))
            if (f == field)
                return QString::fromLatin1(v);
    return t;
}

bool mdiEINGABE::checkPointLoads()
{
    // Anything but index 0 is taken for a plate. The save has already refused a missing method
    // when it calls this.
    const bool plate = cboBVERF->currentIndex() != 0;
    // The fields have passed their checks: numbers of the form's limits, or empty.
    const QString L = savedText(txtL);
    // Kept as text as well as converted, because the message quotes the length and width as typed.
    const QString B = savedText(txtB);
    grid::GridModel& g = msgFLX->model();
    const std::optional<LoadOffStrip> load =
        firstLoadOffStrip(g, plate, vb::CSng(vb::Variant(L)), vb::CSng(vb::Variant(B)));
    if (!load)
        return true;
    vb::MsgBox(loadOffStripText(*load, plate, L, B, sprache_), vb::vbOKOnly | vb::vbExclamation,
               QStringLiteral("Datenfehler"));
    // The load's coordinate is current, where typing mends it; shortening the strip back
    // is the other way.
    keepFocus(msgFLX);
    // Set after the page was turned and the grid got the focus, so the cell to correct is the
    // current one when typing goes on.
    g.setRow(load->row);
    g.setCol(load->col);
    g.showCurrentCell();
    return false;
}

bool mdiEINGABE::checkBending()
{
    const bool plate = cboBVERF->currentIndex() != 0;
    // The fields have passed their checks: numbers of the form's limits, the stiffness given.
    auto number = [this](QLineEdit* t) { return vb::CSng(vb::Variant(savedText(t))); };
    store::BendingInput in;
    in.plate = plate;
    // A beam has strip 0 only. The second stiffness and its edge loads are hidden then, and texts
    // left in them must not count.
    for (size_t K = 0; K < (plate ? 2u : 1u); ++K) {
        in.EI[K] = number(txtEI[K]);
        // The order Q0, M0, QN, MN is the one in which the rule reads an edge entry; swapping two
        // would blame the wrong load.
        in.edge[K] = {number(txtQ0[K]), number(txtM0[K]), number(txtQN[K]), number(txtMN[K])};
    }
    const grid::GridModel& g = msgFLX->model();
    in.points = gridMoments(g, plate);
    const std::optional<store::UnbentLoad> load = store::loadWithoutStiffness(in);
    if (!load)
        return true;
    const size_t K = size_t(load->K);
    QString runningNumber, value;
    switch (load->kind) {
    case store::UnbentLoad::PointMoment: {
        // gridMoments keeps every data row, so the index leads straight back to the row: with one
        // fixed row, point 2 is grid row 3.
        const int row = g.fixedRows() + int(load->point);
        runningNumber = vb::Trim(g.textMatrix(row, 0));
        value = vb::Trim(g.textMatrix(row, momentColumn(load->K, plate)));
        break;
    }
    case store::UnbentLoad::Q0:
        // The message takes the text of the field and not the converted number, so the user finds
        // again what was typed, or the default that stands for a blank.
        value = savedText(txtQ0[K]);
        break;
    case store::UnbentLoad::M0:
        value = savedText(txtM0[K]);
        break;
    case store::UnbentLoad::QN:
        value = savedText(txtQN[K]);
        break;
    case store::UnbentLoad::MN:
        value = savedText(txtMN[K]);
        break;
    }
    vb::MsgBox(unbentLoadText(*load, plate, runningNumber, value, sprache_), vb::vbOKOnly | vb::vbExclamation,
               QStringLiteral("Datenfehler"));
    // A stiffness mends it; taking the load away is the other way.
    keepFocus(txtEI[K]);
    return false;
}

bool mdiEINGABE::txtKEN_Validate() { return validate(txtKEN, true); }
bool mdiEINGABE::txtL_Validate() { return validate(txtL, true); }
bool mdiEINGABE::txtB_Validate() { return validate(txtB, true); }
// The index is checked by at(): one out of range throws, and so does a negative one, which becomes
// a very large size_t.
bool mdiEINGABE::txtEI_Validate(int index) { return validate(txtEI.at(size_t(index)), true); }
bool mdiEINGABE::txtIT_Validate(int index) { return validate(txtIT.at(size_t(index)), true); }
bool mdiEINGABE::txtKM_Validate(int index) { return validate(txtKM.at(size_t(index)), true); }
bool mdiEINGABE::txtP_Validate(int index) { return validate(txtP.at(size_t(index)), true); }
bool mdiEINGABE::txtQ0_Validate(int index) { return validate(txtQ0.at(size_t(index)), true); }
bool mdiEINGABE::txtM0_Validate(int index) { return validate(txtM0.at(size_t(index)), true); }
bool mdiEINGABE::txtQN_Validate(int index) { return validate(txtQN.at(size_t(index)), true); }
bool mdiEINGABE::txtMN_Validate(int index) { return validate(txtMN.at(size_t(index)), true); }

bool mdiEINGABE::givenIfRequired(QLineEdit* t)
{
    // Without a method it is not known which strips are read; the save names the method first.
    const auto stiffness = std::find(txtEI.begin(), txtEI.end(), t);
    // Nothing is asked of a field that is no stiffness, holds a text, or is not required by the
    // table's limits. Here true means that the field may stay as it is, the opposite of validate.
    if (cboBVERF->currentIndex() < 0 || stiffness == txtEI.end() || !blank(t->text())
        || !store::inputLimits(QStringLiteral("E2_1"), QStringLiteral("EI")).required)
        return true;
    // The distance within txtEI is the strip number that the message needs to name the field.
    const size_t K = size_t(stiffness - txtEI.begin());
    vb::MsgBox(missingStiffnessText(K, cboBVERF->currentIndex() != 0, sprache_), vb::vbOKOnly | vb::vbExclamation,
               QStringLiteral("Datenfehler"));
    keepFocus(t);
    return false;
}

bool mdiEINGABE::checkAll()
{
    // A beam writes only the first direction and the two ends; the hidden plate fields
    // are not saved and so not checked.
    const bool beam = cboBVERF->currentIndex() == 0;
    // The order decides which refusal is shown first, as the loop below ends at the first one.
    std::vector<QLineEdit*> fields{txtKEN, txtL, txtB, txtEI[0], txtIT[0]};
    if (!beam) {
        fields.push_back(txtEI[1]);
        fields.push_back(txtIT[1]);
    }
    fields.push_back(txtKM[0]);
    fields.push_back(txtKM[1]);
    if (!beam) {
        fields.push_back(txtKM[2]);
        fields.push_back(txtKM[3]);
    }
    for (const auto& [load, title] : loadFields()) {
        // For a beam this leaves out P at corners 3 and 4 and the edge loads in y, which lie in
        // hidden containers.
        const bool plateOnly = std::any_of(fraBVERF1.begin(), fraBVERF1.end(),
                                           [&](const QWidget* p) { return p->isAncestorOf(load); });
        if (!beam || !plateOnly)
            fields.push_back(load);
    }
    // The message box and keepFocus move the focus themselves. The flag keeps eventFilter from
    // checking the field being left at that moment, which would bring up a second message.
    validating_ = true;
    for (QLineEdit* f : fields) {
        // The two results have opposite senses: true from validate and false from givenIfRequired
        // both refuse. The range comes first, so a wrong stiffness is named as wrong and only a
        // blank one as missing.
        if (validate(f, true) || !givenIfRequired(f)) {
            validating_ = false;
            return false;
        }
    }
    validating_ = false;
    return true;
}

// ---- keys and events ------------------------------------------------------------------------

void mdiEINGABE::Form_KeyDown(int keyCode, int shift, QWidget* focus)
{
    // The bits are those of shiftOf: 2 for Ctrl and 4 for Alt.
    const bool ctrl = (shift & 2) != 0;
    const bool alt = (shift & 4) != 0;
    // Copy and paste go to the editor only from the grid or a widget inside it; in a text field
    // the same keys keep their usual meaning.
    const bool onGrid = focus && (focus == msgFLX || msgFLX->isAncestorOf(focus));
    if (keyCode == 110) {
        // The keypad's decimal key types the locale's separator, whatever the layout says.
        if (!focus)
            return;
        const QString sep = main_.dezimalpunkt();
        if (sep.isEmpty())
            return;
        // A separator that is neither comma nor period is sent with key 0; the text of the event
        // still carries it.
        const int key = sep == QLatin1String(",") ? Qt::Key_Comma : sep == QLatin1String(".") ? Qt::Key_Period : 0;
        // The event is sent without the keypad modifier, so keyCodeOf gives 0 when it comes
        // through eventFilter and it is typed. With the modifier it would end up here again
        // without end.
        QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, sep);
        QCoreApplication::sendEvent(focus, &typed);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, sep);
        QCoreApplication::sendEvent(focus, &up);
    } else if (keyCode == 81 && alt) {
        // The quit command closes every window, this one too: run it from the event loop.
        MainLink* m = &main_;
        // The form may be gone by the time the timer fires. The pointer is tested first, as main_
        // is reached through a plain pointer that is only used while the form exists.
        QPointer<mdiEINGABE> self(this);
        QTimer::singleShot(0, qApp, ui::guard("quit", [m, self] {
            if (self)
                m->quit();
        }));
    } else if (keyCode == 67 && ctrl && onGrid) {
        FLX().BEARBEITEN(-1, 0);
    } else if (keyCode == 83 && ctrl) {
        // Goes the same way as a click on the status-bar panel. A successful save unloads this
        // form, so nothing may use the editor after this call.
        main_.panelClick(8);
    } else if (keyCode == 86 && ctrl && onGrid) {
        FLX().EINFUEGEN(-1);
    }
}

bool mdiEINGABE::eventFilter(QObject* watched, QEvent* e)
{
    // Events still arrive between unloading and deletion, when the editor no longer exists.
    if (unloaded_)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // A later key press may be an event object at the same address. Forgetting the old one on
    // release keeps the new press from being taken for its echo.
    if (e->type() == QEvent::KeyRelease)
        lastKey_ = nullptr;
    if (e->type() == QEvent::KeyPress && w && (w == this || isAncestorOf(w))) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key that no child takes travels up to its parents: handle it once.
        if (lastKey_ == e && lastTarget_ && w != lastTarget_ && w->isAncestorOf(lastTarget_))
            return false;
        lastKey_ = e;
        lastTarget_ = w;
        const int code = keyCodeOf(k);
        const int shift = shiftOf(k);
        if (code == 0)
            return false;
        // Settled before the command runs. The decimal key, Ctrl+S and Alt+Q stop here, while
        // Ctrl+C and Ctrl+V also go on to the widget.
        bool consume = code == 110 || (code == 83 && (shift & 2)) || (code == 81 && (shift & 4));
        QPointer<QWidget> target(w);
        // Errors are caught here, as an exception must not pass through Qt's event handling.
        ui::guarded("KeyDown", [&] { Form_KeyDown(code, shift, target); });
        return consume;
    }
    if (e->type() == QEvent::FocusOut && !validating_) {
        auto* t = qobject_cast<QLineEdit*>(watched);
        if (!t)
            return false;
        // Together with the load fields these are the ones checked on leaving. The comment and the
        // grid's overlay are not among them.
        const std::array<QLineEdit*, 11> checked{txtKEN,   txtL,     txtB,     txtEI[0], txtEI[1], txtIT[0],
                                                 txtIT[1], txtKM[0], txtKM[1], txtKM[2], txtKM[3]};
        const auto loads = loadFields();
        if (std::find(checked.begin(), checked.end(), t) == checked.end()
            && std::none_of(loads.begin(), loads.end(), [&](const auto& l) { return l.first == t; }))
            return false;
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Leaving a field for another control checks it; a box or another window does not.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                  || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)) {
            // A refusal opens a box and sets the focus back, which causes further focus changes;
            // with the flag up they are not checked in turn.
            validating_ = true;
            ui::guarded("Validate", [&] { validate(t, true); });
            validating_ = false;
        }
        // The field still has to process the loss of focus itself, whatever the check said.
        return false;
    }
    if (watched == picFLX && e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        const double tpp = grid::twipsPerPixel();
        // Qt gives the position in pixels and the factor turns it into twips: at 15 twips per
        // pixel, 20 pixels become 300.
        ui::guarded("picFLX", [&] { FLX().TOOLTIP(float(m->position().x() * tpp), float(m->position().y() * tpp)); });
    }
    return false;
}

void mdiEINGABE::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    // The positions follow from the height of the top strip: at 30 pixels the tabs start at y = 45
    // and the strip a little over 34 pixels above them. Both share the left edge that centres the
    // tabs, so a window 820 wide puts them at x = 15.
    const int h = fraKEN->height();
    const int top = int(std::lround(1.5 * h));
    const int left = (width() - SSTab->width()) / 2;
    SSTab->move(left, top);
    fraKEN->move(left, int(std::lround(top - 1.15 * h)));
}

void mdiEINGABE::closeEvent(QCloseEvent* e)
{
    // Only the contents are released on closing; the window object stays until unload() or its
    // owner deletes it.
    ui::guarded("Form_Unload", [&] { Form_Unload(); });
    QWidget::closeEvent(e);
}

// ---- unloading ------------------------------------------------------------------------------

void mdiEINGABE::Form_Unload()
{
    // Closing, unload() and the destructor all lead here, often one after the other, so the second
    // call has to be harmless.
    if (unloaded_)
        return;
    // Raised before anything is released, so that eventFilter and a queued header redraw already
    // keep off the editor.
    unloaded_ = true;
    // The entries stay in the list as null pointers, so FLX() must not be used from here on.
    for (auto& f : flx_)
        f.reset();
    e1_.reset();
    e2_.reset();
    e2_1_.reset();
    e2_2_.reset();
    e2_3_.reset();
    e3_.reset();
    e4_.reset();
}

void mdiEINGABE::unload()
{
    Form_Unload();
    QWidget* window = this;
    // Inside an MDI area the subwindow is the visible frame and the owner of this form. Deleting
    // only the form would leave an empty frame behind.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window = sub;
    window->hide();
    // Deletion waits for the event loop because the call can come from the form's own key
    // handling, as with Ctrl+S, which still has to return through this object. Hiding makes the
    // window vanish at once.
    window->deleteLater();
}

} // namespace input::form
