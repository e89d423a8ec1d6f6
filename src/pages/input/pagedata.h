#pragma once
// The input graphics page's copy of the active input set, read once when the page loads;
// every picture draws from this snapshot. Arrays are indexed by K (E2_1, E2_2, E2_3) or
// by the running number I1 (E3); an element without a row, or with an empty value, is 0.
#include "pages/sethead.h"

#include <cstdint>
#include <vector>

namespace store { class clsDATEN; }

namespace pages::input {

struct PageData : SetHead {
    std::vector<float> EI;          // E2_1 by K (kNm²)
    std::vector<int16_t> IT;        // E2_1 by K
    std::vector<float> KM, P;       // E2_2 by K: bedding modulus, distributed load
    std::vector<float> Q0, M0, QN, MN; // E2_3 by K
    int16_t AN = 0;                 // E3 rows of the set
    int16_t MAXI = 0;               // largest I1 of E3 (0 without rows)
    std::vector<float> X, Y, PE3, MX, MY; // E3 by I1 (PE3: the point load P)
};

// Element i of a page array, 0 past its end (a damaged set with fewer rows than its
// method needs draws as zeros instead of failing).
template <class T>
T at(const std::vector<T>& v, int i)
{
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : T{};
}

// Raises the overflow error when what the structure view draws holds a number without
// digits: the length, the loads, the bedding and the point loads; a plate's width too.
void requireStructureData(const PageData& p);

// The accessors the page reads through, one per table, all on the active input set.
struct PageTables {
    store::clsDATEN& E1;
    store::clsDATEN& E2;
    store::clsDATEN& E2_1;
    store::clsDATEN& E2_2;
    store::clsDATEN& E2_3;
    store::clsDATEN& E3;
};

// Reads the set in the order the page loads it. Each array spans 0 to the largest key of
// its table, and at least the directions (1 beam, 2 plate) or ends and corners (2 beam,
// 4 plate) that the pictures read. The E3 arrays are read only when E3 has rows.
PageData readPageData(const PageTables& t);

// Whether the stored view of picture 111 belongs to the set's method: a beam's row has
// OZ 0, a plate's an OZ from -135 to -45. A row that does not fit counts as absent.
bool viewRowFits(int16_t BVERF, int16_t OZ);

// ERSTAUFBAU: true when the set has no fitting G0 row of picture 111 (a first drawing).
bool firstDrawing(store::clsDATEN& G0, int32_t ID, int16_t BVERF);

} // namespace pages::input
