#pragma once
// The result page's fields: the active input set and its stored results as the page's load
// procedure reads them, and the table accessors through which the page reads and writes.
#include "pages/sethead.h"
#include "store/clsdaten.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace pages::result {

// A two-dimensional result array of a plate, indexed (I1, I2) from 0.
class Grid {
public:
    Grid() : Grid(1, 1) {}
    Grid(int n1, int n2) : n1_(n1), n2_(n2), v_(size_t(n1) * size_t(n2), 0.0f) {}
    int n1() const { return n1_; }
    int n2() const { return n2_; }
    float& operator()(int i1, int i2) { return v_[size_t(i1) * size_t(n2_) + size_t(i2)]; }
    float operator()(int i1, int i2) const { return v_[size_t(i1) * size_t(n2_) + size_t(i2)]; }
    const std::vector<float>& values() const { return v_; } // I1 outer, I2 inner

private:
    int n1_, n2_;
    std::vector<float> v_;
};

// One accessor for every table the page reads, each on the active input set.
struct Accessors {
    explicit Accessors(const std::shared_ptr<db::Connection>& connection);
    store::clsDATEN E1, E2, E2_1, E2_2, E3, E4, A1, A2_1, A2_3, A3, G0;
};

struct PageFields : SetHead {
    bool ERSTAUFBAU = false;

    std::vector<int16_t> IT{0}; // by K
    std::vector<float> KM{0}, PV{0}; // by K
    int32_t ANZP = 0; // rows of E3
    // Point loads by I1; for a beam X and P are then the results below.
    std::vector<float> X{0}, Y{0}, P{0}, MX{0}, MY{0};
    // Beam results: S, F (and P) by section from A2_1; X, Q, M by point of the shear and
    // moment line from A2_3.
    std::vector<float> S{0}, F{0}, Q{0}, M{0};
    // Plate results on the grid (I1MAX + 1) x (I2MAX + 1); SG and FG are a plate's S and F.
    int16_t I1MAX = 0, I2MAX = 0;
    Grid XR, YR, QX, QY, MXR, MYR, SG, FG;

    // The drawing options that picture 11 reads on every drawing.
    int16_t BO0 = 0, BO1 = 0, BO2 = 0, BO3 = 0;
    int16_t BOA1 = 0, BOA2 = 0, BOA3 = 0, BOA4 = 0, ITX = 0, ITY = 0;
    float KMAL = 0, SPMP = 0, BM = 0;
    float ZFAKTOR = 0;

    int16_t sections() const { return IT.empty() ? int16_t(0) : IT[0]; } // IT(0)
};

// Progress of the load: the value the start screen's bar is set to.
using Progress = std::function<void(float value)>;

// The input set (steps 4 to 9 of the load): E1, E2, E2_1, E2_2, E3, the first-build flag
// from A1 and, on a plate's first build, the plate defaults written into A1.
void readInputSet(Accessors& a, PageFields& f);
// The results of a beam (A2_1, A2_3) and of a plate (A3, moving the bar from 5 to 55). The
// lists and the grid are as long as the stored results inside the input's sections: rows at
// other indices are not results of this input, and no stored index sizes them. An index
// that is no whole number (a fraction, any text) is refused with the error that names it,
// in these and in readInputSet.
void readBeamResults(Accessors& a, PageFields& f);
void readPlateResults(Accessors& a, PageFields& f, const Progress& progress);

} // namespace pages::result
