#pragma once
// The limits of a picture's settings: what the option dialogs take in their number fields,
// and what a page takes from a stored G0 row before it draws the picture. One rule for
// each, shared by both: the axis ratios and angles of a plate's view, the margins of the
// diagram area, the load-scale fields and the scales and layer switches they store in E4.
#include "input/valuecheck.h"
#include "store/loadscales.h"

#include <QString>

namespace pages {

struct ViewFieldRule {
    QString title; // of the message box, German in both languages
    float min, max;
    bool integer;
};

// The five view fields of a plate's view (axis length ratios and axis angles).
enum class ViewField { MX, MY, OX, OY, OZ };
const ViewFieldRule& viewFieldRule(ViewField field);

// A margin of the diagram area, in mm of a picture whose extent in its direction (width
// for RL and RR, height for RO and RU) is given: from 0 up to 5 mm short of half the
// extent, so that the two margins of a direction always leave 10 mm to draw in.
enum class Margin { RL, RR, RO, RU };
ViewFieldRule marginRule(Margin margin, float extent);
// The extent a margin is measured against: the width for RL and RR, else the height.
bool acrossWidth(Margin margin);

// A load-scale field (what 10 mm of drawing stand for): any number a Single holds; the
// title is the field's heading.
ViewFieldRule scaleFieldRule(const QString& heading);

// A load scale as E4 holds it, in mm of drawing per unit: 10 divided by what 10 mm stand
// for (store/loadscales.h holds its limits).
using store::scaleFits;
// The scale the options store for a value per 10 mm: 10 / it; 0 raises division by zero
// (11), a scale beyond the limits overflow (6).
float storedScale(float perTenMm);
// A scale the program sets itself (a first drawing's, from the largest load), brought
// within the limits.
using store::scaleWithinLimits;

// A layer switch of E4: what the options' check box holds (0, 1, or 2 greyed).
const ViewFieldRule& switchRule();

// The check of a copy of a field's text (trimmed in TXT): what is wrong with it, None when
// it passes. An empty text passes; a number beyond a Single lies outside the limits.
::input::ValueFault checkField(const ViewFieldRule& rule, QString& TXT);
::input::ValueFault checkViewField(ViewField field, QString& TXT);

// The same limits on a stored value, as the page reads it (a Single): the limits first,
// then the whole number. A value beyond a Single, or without digits, lies outside.
::input::ValueFault checkStored(const ViewFieldRule& rule, double value);

// A value the program sets itself (a first drawing's axis ratio), brought within the limits.
float withinLimits(const ViewFieldRule& rule, float value);

// The check with its message in the dialog's language (1 English, 3 German, any other code
// no message); true when the text passes.
bool WERTPRUEFUNG(const ViewFieldRule& rule, QString TXT, int sprache);
bool WERTPRUEFUNG(ViewField field, QString TXT, int sprache);

} // namespace pages
