#pragma once
// The hourglass pointer: a guard for the life of a command (guards nest), or switched on
// and off like the screen's one pointer setting (not stacked), for the dialogs that
// switch it across several handlers.

namespace ui {

void setHourglass(bool on);

class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace ui
