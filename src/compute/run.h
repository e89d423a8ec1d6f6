#pragma once
// One computation run on plain data: the input set as read, the strips, the grid of a
// plate, and every result row handed to a sink in the order the run produces it.
#include "compute/feedback.h"
#include "platform/vb/errorscope.h"
#include "store/inputcheck.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace compute {

// The input set, as the run reads it (missing rows and empty fields are 0).
struct InputSet {
    int16_t BVERF = 0; // 0 beam, 1 plate
    float L = 0, B = 0;
    int16_t IT[2] = {0, 0};
    float EI[2] = {0, 0};
    float KM[4] = {0, 0, 0, 0}; // beam: start, end; plate: corners (0,0) (L,0) (L,B) (0,B)
    float P[4] = {0, 0, 0, 0};
    struct Edge {
        float Q0 = 0, M0 = 0, QN = 0, MN = 0;
    } edge[2];
    struct Load {
        float P = 0, X = 0, Y = 0, MX = 0, MY = 0;
    };
    std::vector<Load> loads; // by running number I1 = 0 .. highest

    bool plate() const { return BVERF == 1; }
};

// A value the run could not compute is NaN and is stored as Null.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

struct RowA2_1 {
    float X = kUnset, P = kUnset, M = kUnset, KM = kUnset, F = kUnset, S = kUnset;
};
struct RowA2_2 {
    float X = kUnset, Q = kUnset, M = kUnset;
};
using RowA2_3 = RowA2_2;
struct RowA3 {
    float X = kUnset, Y = kUnset, S = kUnset, KM = kUnset, F = kUnset;
    float QX = kUnset, QY = kUnset, MX = kUnset, MY = kUnset;
};

// Writers raise vb::RtError when a row cannot be stored; the run then ends with false.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Removes the input set's rows of A2_1, A2_2, A2_3 and A3.
    virtual void clearResults() = 0;
    virtual void writeA2_1(int16_t K, int16_t i, const RowA2_1& row) = 0;
    virtual void writeA2_2(int16_t K, int16_t i, const RowA2_2& row) = 0;
    virtual void writeA2_3(int16_t K, int16_t i, const RowA2_3& row) = 0;
    virtual void writeA3(int16_t i, int16_t j, const RowA3& row) = 0;
    virtual void writeA1(float SP, float SPS) = 0;
};

// A value of the input that the input form would not take, as the store's check of a set
// names it (store/inputcheck.h).
using InputField = store::InputField;
using store::describe;

// The first field of the input outside the limits the input form puts on it, tested as the
// form and the store's check test it (a y strip with more sections than its x strip, or a
// value that is no finite number, among them); only the fields the method reads. None when
// the input is fit to compute with.
std::optional<InputField> unfitField(const InputSet& in);

// Whether the set has no bedding: every bedding modulus of its ends (a plate: its corners)
// is 0. Its springs are then all 0 and its deflections undetermined, so no system of it can
// be solved; the input form takes such a set all the same.
bool noBedding(const InputSet& in);
// That cause in words, English for language 1, German for any other code.
QString noBeddingText(int sprache);
// Shows it in the run's one box for it: OK only, the exclamation mark, the run's title.
void reportNoBedding(Feedback& feedback);

// A plate whose loads sum to 0 (or to a few roundings of their magnitudes) cannot be
// computed: the plate method divides by that sum. The cause in words, English for language
// 1, German for any other code.
QString zeroLoadText(int sprache);
// The input set's values are beyond what the computation can resolve: the result value
// named (as resultName names it, unresolved.h) overflows the Single's range.
QString overflowText(int sprache, const QString& value);
// The same, because the soil reactions SPS do not balance the loads SP.
QString unbalancedText(int sprache, float SP, float SPS);

// The title of the run's boxes and the words its error box begins with: "Auswerten/Neuberechnen"
// and "Laufzeit-Fehler:" in every language, or, for a feedback whose boxes are in its language
// (Feedback::boxesInItsLanguage), "Evaluate/Calculate First" and "Run-time error:" in English.
struct RunBoxWords {
    QString title;
    QString errorHead;
};
RunBoxWords runBoxWords(const Feedback& feedback);

// The run's error box: its error head + number + CR LF + description, OK and Cancel, under
// its title (runBoxWords), shown through feedback.
vb::ErrorScope runErrorScope(Feedback& feedback);

// Computes the input set and hands every result to the sink. Errors show the run's
// "Laufzeit-Fehler:" box (OK goes on, Cancel returns false). An input whose method, size
// or section counts are unfit shows that box once, naming the field, and a set without
// bedding its own box; either writes nothing and returns false. Progress and boxes go to feedback; without one, the
// boxes go to the message service. The results are handed over only once all are computed
// and sound: a plate whose loads sum to 0, a value beyond the Single's range, or soil
// reactions that do not balance the loads show one box (OK only, in the feedback's language)
// and hand over nothing.
bool computeRun(const InputSet& in, ResultSink& out, Feedback* feedback);

} // namespace compute
