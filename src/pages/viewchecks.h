#pragma once
// The five view fields that both pages' option dialogs check when the focus leaves them
// (axis length ratios and axis angles of a plate's axonometric view): their limits, the
// titles of their messages, and the check itself.
#include "input/valuecheck.h"

#include <QString>

namespace pages {

enum class ViewField { MX, MY, OX, OY, OZ };

struct ViewFieldRule {
    QString title; // of the message box, German in both languages
    float min, max;
    bool integer;
};

const ViewFieldRule& viewFieldRule(ViewField field);

// The check of a copy of the field's text (trimmed in TXT): what is wrong with it, None when
// it passes. An empty text passes; a number beyond a Single lies outside the limits.
::input::ValueFault checkViewField(ViewField field, QString& TXT);

// The check with its message in the dialog's language (1 English, 3 German, any other code
// no message); true when the text passes.
bool WERTPRUEFUNG(ViewField field, QString TXT, int sprache);

} // namespace pages
