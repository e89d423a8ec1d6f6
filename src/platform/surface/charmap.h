#pragma once
// Characters of the original platform: the ANSI code page (Windows-1252) and the Symbol
// font, which do not exist here, mapped to Unicode.
#include <QChar>
#include <QString>

namespace surface {

// The character with ANSI code 0..255 (Windows-1252); raises run-time error 5 outside.
QChar ansiChar(int code);

// True for the face name "Symbol" (any case): its letters are drawn as Greek.
bool isSymbolFace(const QString& face);

// The text a Symbol-font string shows: Latin letters to Greek, a few signs to their
// Unicode counterparts, everything else unchanged.
QString symbolToUnicode(const QString& text);

} // namespace surface
