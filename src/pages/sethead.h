#pragma once
// What both report pages read first of the active input set: its identifier and comment
// (E1), its method and its size (E2).
#include <QString>
#include <cstdint>

namespace store { class clsDATEN; }

namespace pages {

struct SetHead {
    int32_t ID = 0;
    QString KEN, KOM;
    int16_t BVERF = 0; // 0 beam, 1 plate
    float L = 0, B = 0;

    bool beam() const { return BVERF == 0; }
    bool plate() const { return BVERF == 1; }
};

// Reads the head into h, in the order the pages load it.
void readSetHead(store::clsDATEN& E1, store::clsDATEN& E2, SetHead& h);

} // namespace pages
