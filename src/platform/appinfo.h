#pragma once
// The program's version record: the entries that the about box and the page header and
// footer print.
#include <QString>

namespace vb::app {

QString ProductName();     // the page header's title
QString LegalCopyright();  // the footer's line of rights
QString LegalTrademarks(); // the program's developers

} // namespace vb::app
