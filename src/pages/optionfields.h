#pragma once
// What both pages' option dialogs build and check alike: controls placed in twips as the
// dialogs were drawn, the load-scale fields (stored mm per unit, shown as the value that
// 10 mm of drawing stand for), and the number fields checked when the focus leaves them.
#include "pages/viewchecks.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/system.h"
#include "platform/ui/hourglass.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace store { class clsDATEN; }

namespace pages {

// --- Placing controls (twips, at the screen's logical resolution: 15 a pixel at 96 DPI) ---
int px(int twips);
// Moves w to (left, top); a width sizes it (a height of 0 keeps its natural height), none
// gives it its natural size.
QWidget* place(QWidget* w, int left, int top, int width = 0, int height = 0);
template <class W>
W* at(W* w, int left, int top, int width = 0, int height = 0)
{
    place(w, left, top, width, height);
    return w;
}
QLabel* label(QWidget* parent, const QString& text, int left, int top, bool bold = false);
// A one-letter label of the Symbol font: the Greek letter itself, a little larger.
QLabel* greek(QWidget* parent, const QString& letter, int left, int top);
// A right-aligned value field.
QLineEdit* textBox(QWidget* parent, int left, int top, int width, int height);
// "α" with its axis letter lowered beside it: the label of an angle field.
void angleLabel(QWidget* parent, const QString& axis, int left, int top, int axisTop);

// --- Load scales ---
// A stored scale (mm per unit) as the value per 10 mm with three decimals; 0 raises 11.
QString scaleText(float scale);
// The number entered in a scale field; nothing when the field still shows the text it was
// opened with: that text is rounded, and taking it back would move the stored scale. A
// text that is no number raises 13.
std::optional<float> enteredScale(const QString& text, const QString& shown);

// A scale field of a dialog: its box, its E4 column, and the dialog's value of the scale.
struct ScaleField {
    QLineEdit* box;
    const char* column;
    float* scale;
};
// Reads each scale from E4, then shows each in its box; every statement one step of s.
// False once a box was answered Cancel.
bool loadScales(vb::ErrorScope& s, store::clsDATEN& E4, std::span<const ScaleField> fields);

// --- OK ---
// The steps of an OK handler, each one unit for its error box ("Laufzeit-Fehler:", OK and
// Cancel, titled with the dialog's caption): the hourglass while it runs, the normal
// pointer again before a box comes up.
class OkSteps {
public:
    explicit OkSteps(const QString& caption);
    // False once the handler must be left (a box answered Cancel).
    [[nodiscard]] bool step(const std::function<void()>& f) { return scope_.step(f); }
    // The normal pointer again.
    void finish() { wait_.reset(); }

private:
    std::optional<ui::Hourglass> wait_;
    vb::ErrorScope scope_;
};

// OK's part of the scale fields: the scale entered in each box (shown: the boxes' texts as
// opened), then each entered one stored in E4; every statement one step of ok. A box left
// as opened, or whose text is no number, 0 or a value whose scale lies beyond the limits
// (storedScale), keeps the stored scale. False once the handler must be left.
bool storeEnteredScales(OkSteps& ok, store::clsDATEN& E4, std::span<const ScaleField> fields,
                        std::span<const QString> shown);

// --- Number fields ---
// A number field of a dialog and the limits it is held to: read in the user's notation as
// the input form reads a number, the other notation refused with the form's message.
struct NumberField {
    QLineEdit* box;
    ViewFieldRule rule;
    bool plateOnly; // on a tab that only a plate uses
};

// Checks a number field when the focus leaves it for another control of the dialog; a
// refused field takes the focus back. Leaving for OK or Abbrechen checks nothing here: OK
// checks every field itself, and Abbrechen stores nothing.
class FieldWatch : public QObject {
public:
    // check runs the dialog's check of field i (false: refused, its message shown).
    FieldWatch(QObject* parent, std::vector<QLineEdit*> fields, std::array<const QWidget*, 2> buttons,
               std::function<bool(size_t)> check);
    // OK's check of every field in order: true when all pass; else the first refused one
    // (its message shown) takes the focus on its tab of tabs.
    bool allPass(QTabWidget* tabs) const;
    // After the dialog unloads, nothing is checked any more.
    void stop() { stopped_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<QLineEdit*> fields_;
    std::array<const QWidget*, 2> buttons_;
    std::function<bool(size_t)> check_;
    bool checking_ = false;
    bool stopped_ = false;
};

} // namespace pages
