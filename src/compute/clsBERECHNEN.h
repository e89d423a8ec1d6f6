#pragma once
// The computation of the active input set: reads E2, E2_1, E2_2, E2_3 and E3, computes
// the beam or the plate's two strips and writes A2_1, A2_2, A2_3, A3 and the totals of A1.
#include "compute/run.h"
#include "store/session.h"

#include <memory>

namespace db {
class Connection;
}

namespace compute {

// Reads the active input set of the session's working copy as the computation takes it (a
// missing row or an empty field is 0). False, after one box, when it cannot be read, when a
// value of it is one the input form would not save (store/storedinput.h: the box names
// table, column and value), or when it has no bedding and so cannot be solved; the boxes go
// to feedback (without one, to the message service).
bool readInput(const store::Session& session, InputSet& in, Feedback* feedback = nullptr);

class clsBERECHNEN {
public:
    // The accessors bind to the session's working copy; progress and the run's boxes go to
    // feedback (without one, the boxes go to the message service).
    explicit clsBERECHNEN(const store::Session& session, Feedback* feedback = nullptr);

    // Computes the active input set; true only when the run reached its end. The results
    // are written in one transaction, rolled back when the run fails. With newHeader the set's
    // A1 row is first replaced, in that transaction, by a new one whose BONEU is True, as the
    // compute command does before it computes: the result page built next is a first build.
    bool BERECHNUNG(bool newHeader = false);

    // The input set as the last BERECHNUNG read it; inputRead() is false when it was not
    // taken (see readInput; the set is then empty).
    const InputSet& input() const { return input_; }
    bool inputRead() const { return inputRead_; }

private:
    store::Session session_;
    Feedback* feedback_;
    InputSet input_;
    bool inputRead_ = false;
};

} // namespace compute
