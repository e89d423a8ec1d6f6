#pragma once
// A picture's stored G0 row held to what the option dialogs write, before the picture is
// drawn. A row beyond those limits (a foreign tool, a damaged database) draws an empty or
// collapsed picture, so the picture reports its first such column once instead, naming it
// and its value.
#include "platform/vb/rterror.h"
#include "platform/vb/variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace store { class clsDATEN; }
namespace vb { class ErrorScope; }

namespace pages {

// An axis of a picture: the tables its drawing object divides it with (the bounds and
// ranges that the diagram options offer), and whether the stored bounds are drawn (false
// while the drawing takes them from the data).
struct SettingsAxis {
    char name = 'X'; // 'X', 'Y', 'Z': the columns XMIN and XMAX, ...
    std::vector<double> bounds, ranges;
    bool storedBounds = false;
};

struct PictureSettings {
    int16_t picture = 0;          // IDOBJEKT
    float width = 0, height = 0;  // the picture as laid out, mm
    bool plateView = false;       // a plate's 3D view (ratios, angles); else a 2D diagram (directions, scales)
    std::vector<SettingsAxis> axes; // 2D: x and y; 3D: x, y and z
};

// A stored value as a number, infinite or not: Empty and Null read as 0, a text in the
// user's notation as its number, any other text as none.
std::optional<double> storedNumber(const vb::Variant& v);

struct SettingFault {
    QString column;
    vb::Variant value;
};

// The first stored setting, in the order the drawing reads them, that the picture cannot be
// drawn with; nothing when all fit. stored gives a column's value (Empty or Null reads as 0).
//  - 2D: OX, OY directions -1 to 1; margins as the dialogs take them; stored bounds within
//    the bound table and their range within the range table; MYMX 0 (no fixed ratio); MX,
//    MY 0 (computed) or a scale that spans a range of the table over the margins' room.
//  - 3D: angles and ratios as the dialogs take them, margins and stored bounds as above.
std::optional<SettingFault> settingFault(const PictureSettings& p,
                                         const std::function<vb::Variant(const QString&)>& stored);

// A stored value as an error names it: a number as the page reads it, a Single, in its
// shortest digits (one beyond a Single as stored); any other value as its text.
QString settingText(const vb::Variant& value);

// The picture's error for a fault: overflow (a text: type mismatch) naming the column, the
// picture and the value. It ends the picture's drawing (Reach::Work).
vb::RtError settingError(int16_t picture, const SettingFault& fault);

// Reads the picture's row through G0 and raises the error of its first fault. A picture
// without a stored row is not checked (its drawing reads zeros, as it always did), unless a
// row of G0 near its keys holds one that is no whole number: that row is named.
void requireSettings(store::clsDATEN& G0, const PictureSettings& p);

// The pictures of a page that refused their stored settings while the page loaded. A page
// whose picture is drawn blank is not shown: each picture reports its own fault in its box,
// then the load ends, and the command that loads the page ends with it, without a box of
// its own.
class RefusedSettings {
public:
    // At the start of a load.
    void clear() { first_.reset(); }
    // Runs require (requireSettings of the picture) under the picture's scope sc: true when
    // the row fits; else the picture's one box, the fault noted, and false.
    [[nodiscard]] bool fit(vb::ErrorScope& sc, const std::function<void()>& require);
    // At the end of a load: raises the first fault noted, as the end of the command.
    void endLoad() const;

private:
    std::optional<vb::RtError> first_;
};

} // namespace pages
