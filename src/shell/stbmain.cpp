/*
 * Builds a status bar of fifteen sunken labels from a fixed design table and reports clicks on
 * them. StatusBar creates a StatusPanel per table row, keeps the pointers by position and forwards
 * the panels' clicked signal as its own panelClick. A panel carries its number, counted from 1,
 * and its widths in twips, which become pixels when the layout asks for a size. applyLanguage goes
 * through the same table again to set texts and tooltips.
 */
#include "shell/stbmain.h"
#include "platform/ui/boundary.h"

#include <QFont>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// A null tip leaves the panel without a tooltip, and a null tipEn would keep the German one. The
// widths are in twips: at 96 dpi 15 twips make a pixel, so 2293 are about 153 pixels.
struct PanelDesign {
    const char* text;
    const char* textEn;      // nullptr: the German text stays
    const char* tip;
    const char* tipEn;
    bool visible;
    int width;
    int minWidth;
};

// Panels 1 to 15. Texts of panels 1, 2, 4 and 6 are replaced at start-up.
const PanelDesign kPanels[StatusBar::PanelCount] = {
    {"Projektspfad\\", nullptr, nullptr, nullptr, true, 2461, 1411},
    {"Projekt", nullptr, nullptr, nullptr, true, 1402, 706},
    {"/", nullptr, nullptr, nullptr, true, 318, 35},
    {"Programm", nullptr, nullptr, nullptr, true, 2064, 706},
    {"/", nullptr, nullptr, nullptr, true, 318, 35},
    {"Datensatz", nullptr, nullptr, nullptr, true, 1984, 706},
    {"", nullptr, nullptr, nullptr, true, 12136, 706},
    {"OK", nullptr, "Eingabedaten speichern", "Save input-data", false, 2293, 2293},
    {"Abbrechen", "Cancel", "Eingabedaten verwerfen", "Discard input-data", false, 2293, 2293},
    {"Anzeigen", "Show", "Ausgabeseite anzeigen", "Show another page", false, 2293, 2293},
    {"Drucken", "Print", "Ausgabeseite drucken", "Print loaded pages", false, 2293, 2293},
    {"Kopie", "Copy", "Bildschirmkopie speichern", "Save Screenshot", false, 2293, 2293},
    {"Word", nullptr, "Ausgabeseite in ein Word-Dokument übertragen", "Send current page to word",
     false, 2293, 2293},
    {"AutoCAD", nullptr, "Ausgabeseite in eine AutoCAD-Zeichnung übertragen",
     "Send current page to AutoCAD", false, 2293, 2293},
    {"Schließen", "Close", "Zurück zum Startbildschirm", "Back to the front window", false, 2293,
     2293},
};

} // namespace

StatusPanel::StatusPanel(int index, int widthTwips, int minWidthTwips, QWidget* parent)
    : QLabel(parent), index_(index), widthTwips_(widthTwips), minWidthTwips_(minWidthTwips)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setObjectName(QStringLiteral("stbMAIN_%1").arg(index));
    setTextFormat(Qt::PlainText);
    setIndent(4);
}

void StatusPanel::setBevel(int bevel)
{
    bevel_ = bevel;
    // Any value other than NoBevel and Raised draws the sunken edge, while bevel_ keeps the value
    // as given.
    setFrameStyle(bevel == NoBevel ? QFrame::NoFrame : QFrame::Panel | (bevel == Raised ? QFrame::Raised : QFrame::Sunken));
}

QSize StatusPanel::sizeHint() const
{
    // The design width, or wider when the text would be cut.
    const QSize text = QLabel::sizeHint();
    return {std::max(twipsToPixels(this, widthTwips_), text.width()), text.height()};
}

QSize StatusPanel::minimumSizeHint() const
{
    return {twipsToPixels(this, minWidthTwips_), QLabel::minimumSizeHint().height()};
}

void StatusPanel::mousePressEvent(QMouseEvent* e)
{
    // With a direct connection the slots run within this emit, so ui::guarded encloses their work
    // too.
    if (e->button() == Qt::LeftButton)
        ui::guarded("panel click", [&] { emit clicked(index_); });
    QLabel::mousePressEvent(e);
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("stbMAIN"));
    setSizeGripEnabled(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11.25);
    f.setBold(false);
    setFont(f);
    for (int i = 0; i < PanelCount; ++i) {
        const PanelDesign& d = kPanels[i];
        auto* p = new StatusPanel(i + 1, d.width, d.minWidth, this);
        p->setFont(f);
        p->setText(QString::fromUtf8(d.text));
        if (d.tip)
            p->setToolTip(QString::fromUtf8(d.tip));
        // The wide free panel takes what is left.
        addWidget(p, i == 6 ? 1 : 0);
        p->setVisible(d.visible);
        connect(p, &StatusPanel::clicked, this, &StatusBar::panelClick);
        panels_[i] = p;
    }
}

StatusPanel* StatusBar::panel(int index) const
{
    // Numbers outside 1 to 15 give nullptr, so a caller with a computed number must test the
    // result.
    if (index < 1 || index > PanelCount)
        return nullptr;
    return panels_[index - 1];
}

void StatusBar::applyLanguage(int sprache)
{
    // Rewrites the text of all fifteen panels from the table, so a text set at run time, such as
    // the project's path in panel 1, must be set again afterwards.
    for (int i = 0; i < PanelCount; ++i) {
        const PanelDesign& d = kPanels[i];
        const bool en = sprache == 1;
        panels_[i]->setText(QString::fromUtf8(en && d.textEn ? d.textEn : d.text));
        if (d.tip)
            panels_[i]->setToolTip(QString::fromUtf8(en && d.tipEn ? d.tipEn : d.tip));
    }
}

} // namespace shell
