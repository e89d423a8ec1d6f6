#include "compute/run.h"

#include "platform/vb/boxtexts.h"
#include "compute/strip.h"
#include "compute/unresolved.h"
#include "platform/vb/errorscope.h"
#include "platform/vb/rterror.h"
#include "platform/vb/runtime.h"
#include "store/wholenumber.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace compute {

namespace {

// The run's error handling: a failed step shows the "Laufzeit-Fehler:" box; OK goes
// on with the next step, Cancel leaves the run.
class Guard {
public:
    explicit Guard(Feedback& feedback) : scope_(runErrorScope(feedback)) {}

    // True when the step ran without error.
    template <class F>
    bool operator()(F&& f)
    {
        if (left_)
            return false;
        try {
            f();
            return true;
        } catch (const vb::RtError& e) {
            if (!scope_.report(e))
                left_ = true;
            return false;
        }
    }

    void report(const vb::RtError& e) { scope_.show(e); }
    bool left() const { return left_; }

private:
    vb::ErrorScope scope_;
    bool left_ = false;
};

// One field of the input against its limits, named as the store names a stored one.
class FieldCheck {
public:
    // The first field that fails, in the order of the calls.
    void operator()(const char* table, const char* column, const char* key, int index, float value,
                    const store::Limits& limits)
    {
        if (first_)
            return;
        InputField f;
        switch (store::checkNumber(value, limits)) {
        case store::NumberFault::None:
            return;
        case store::NumberFault::OutOfRange:
            f.fault = InputField::OutOfRange;
            f.limits = limits;
            break;
        case store::NumberFault::NoInteger:
            f.fault = InputField::NoInteger;
            break;
        }
        f.table = QString::fromLatin1(table);
        f.column = QString::fromLatin1(column);
        f.key = QString::fromLatin1(key);
        f.index = index;
        f.value = vb::Variant(value);
        first_ = f;
    }
    void operator()(const char* table, const char* column, const char* key, int index, float value)
    {
        (*this)(table, column, key, index, value,
                store::inputLimits(QString::fromLatin1(table), QString::fromLatin1(column)));
    }
    const std::optional<InputField>& first() const { return first_; }

private:
    std::optional<InputField> first_;
};

// The fields that shape the section model: method, size and section counts.
void checkShape(const InputSet& in, FieldCheck& check)
{
    check("E2", "BVERF", "", 0, float(in.BVERF));
    check("E2", "L", "", 0, in.L);
    check("E2", "B", "", 0, in.B);
    check("E2_1", "IT", "K", 0, float(in.IT[0]));
    if (in.plate())
        check("E2_1", "IT", "K", 1, float(in.IT[1]), store::sectionsInY(float(in.IT[0])));
}

} // namespace

std::optional<InputField> unfitField(const InputSet& in)
{
    FieldCheck check;
    checkShape(in, check);
    const int strips = in.plate() ? 2 : 1;
    for (int k = 0; k < strips; ++k)
        check("E2_1", "EI", "K", k, in.EI[k]);
    for (int c = 0; c < (in.plate() ? 4 : 2); ++c) {
        check("E2_2", "KM", "K", c, in.KM[c]);
        check("E2_2", "P", "K", c, in.P[c]);
    }
    for (int k = 0; k < strips; ++k) {
        const InputSet::Edge& e = in.edge[k];
        check("E2_3", "Q0", "K", k, e.Q0);
        check("E2_3", "M0", "K", k, e.M0);
        check("E2_3", "QN", "K", k, e.QN);
        check("E2_3", "MN", "K", k, e.MN);
    }
    for (size_t i = 0; i < in.loads.size(); ++i) {
        const InputSet::Load& l = in.loads[i];
        const int n = int(i);
        check("E3", "X", "I1", n, l.X);
        if (in.plate())
            check("E3", "Y", "I1", n, l.Y);
        check("E3", "P", "I1", n, l.P);
        check("E3", "MX", "I1", n, l.MX);
        if (in.plate())
            check("E3", "MY", "I1", n, l.MY);
    }
    return check.first();
}

bool noBedding(const InputSet& in)
{
    const int corners = in.plate() ? 4 : 2;
    return std::all_of(in.KM, in.KM + corners, [](float k) { return k == 0.0f; });
}

QString noBeddingText(int sprache)
{
    if (sprache == 1)
        return QStringLiteral("The input set has no bedding: all bedding moduli are 0. "
                              "Without bedding it cannot be solved; nothing was computed.");
    return QStringLiteral("Der Datensatz hat keine Bettung: alle Bettungsmoduln sind 0. "
                          "Ohne Bettung ist er nicht lösbar; es wurde nichts berechnet.");
}

QString zeroLoadText(int sprache)
{
    if (sprache == 1)
        return QStringLiteral("The loads of the plate sum to 0 kN. The plate method divides by that sum, so the "
                              "plate cannot be solved; nothing was computed.");
    return QStringLiteral("Die Lasten der Platte ergeben in Summe 0 kN. Das Plattenverfahren teilt durch diese "
                          "Summe, so ist die Platte nicht lösbar; es wurde nichts berechnet.");
}

namespace {

QString beyondText(int sprache, const QString& cause)
{
    if (sprache == 1)
        return QStringLiteral("The values of the input set are beyond what the computation can resolve: %1; "
                              "nothing was computed.")
            .arg(cause);
    return QStringLiteral("Die Werte des Datensatzes liegen außerhalb dessen, was die Berechnung auflösen kann: "
                          "%1; es wurde nichts berechnet.")
        .arg(cause);
}

QString kN(float v)
{
    return store::storedText(vb::Variant(v)) + QStringLiteral(" kN");
}

} // namespace

QString overflowText(int sprache, const QString& value)
{
    return beyondText(sprache, sprache == 1 ? value + QStringLiteral(" overflows") : value + QStringLiteral(" läuft über"));
}

QString unbalancedText(int sprache, float SP, float SPS)
{
    return beyondText(sprache, sprache == 1 ? QStringLiteral("the soil reactions (%1) do not balance the loads (%2)")
                                                   .arg(kN(SPS), kN(SP))
                                             : QStringLiteral("die Bodenreaktionen (%1) gleichen die Lasten (%2) nicht aus")
                                                   .arg(kN(SPS), kN(SP)));
}

void reportNoBedding(Feedback& feedback)
{
    feedback.msgBox(noBeddingText(feedback.sprache()), vb::vbOKOnly | vb::vbExclamation, runBoxWords(feedback).title);
}

namespace {

StripInput stripInput(const InputSet& in, int K)
{
    StripInput s;
    s.IT = in.IT[K];
    s.EI = in.EI[K];
    const float* km = in.KM;
    const float* p = in.P;
    if (!in.plate()) {
        // A beam is the x strip of its width B.
        s.length = in.L;
        s.width = in.B;
        s.ks = km[0] * 1000.0f * in.B;
        s.ke = km[1] * 1000.0f * in.B;
        s.ps = p[0] * in.B;
        s.pe = p[1] * in.B;
    } else if (K == 0) {
        s.length = in.L;
        s.width = in.B;
        s.ks = (km[0] + km[3]) * 1000.0f / 2.0f * in.B;
        s.ke = (km[1] + km[2]) * 1000.0f / 2.0f * in.B;
        s.ps = (p[0] + p[3]) / 2.0f * in.B;
        s.pe = (p[1] + p[2]) / 2.0f * in.B;
    } else {
        s.length = in.B;
        s.width = in.L;
        s.ks = (km[0] + km[1]) * 1000.0f / 2.0f * in.L;
        s.ke = (km[2] + km[3]) * 1000.0f / 2.0f * in.L;
        s.ps = (p[0] + p[1]) / 2.0f * in.L;
        s.pe = (p[2] + p[3]) / 2.0f * in.L;
    }
    s.K = K;
    const InputSet::Edge& e = in.edge[K];
    s.Q0 = e.Q0;
    s.M0 = e.M0;
    s.QN = e.QN;
    s.MN = e.MN;
    if (in.plate()) {
        s.plate = true;
        s.Q0other = in.edge[1 - K].Q0;
        s.QNother = in.edge[1 - K].QN;
    }
    s.loads.reserve(in.loads.size());
    for (const InputSet::Load& l : in.loads)
        s.loads.push_back(K == 0 ? PointLoad{l.P, l.X, l.MX} : PointLoad{l.P, l.Y, l.MY});
    return s;
}

} // namespace

RunBoxWords runBoxWords(const Feedback& feedback)
{
    if (feedback.boxesInItsLanguage() && feedback.sprache() == 1)
        return {QStringLiteral("Evaluate/Calculate First"), QStringLiteral("Run-time error:")};
    return {QStringLiteral("Auswerten/Neuberechnen"), vb::kLaufzeitFehler + QStringLiteral(":")};
}

vb::ErrorScope runErrorScope(Feedback& feedback)
{
    RunBoxWords words = runBoxWords(feedback);
    return vb::ErrorScope(std::move(words.errorHead), std::move(words.title), vb::vbExclamation, &feedback);
}

namespace {

// Every row of a run, kept until the run has checked them: nothing is stored of results
// that are not sound.
struct Rows {
    struct Strip {
        std::vector<RowA2_1> a2_1;
        std::vector<RowA2_2> a2_2;
        std::vector<RowA2_3> a2_3;
    } strip[2];
    std::vector<RowA3> a3; // row i·ITY + j
    float SP = 0, SPS = 0;
};

// A load sum this small beside the loads' magnitudes is a sum of 0 that the Single
// arithmetic of the strip has left a few roundings off.
constexpr double kCancelled = 1e-6;
// Soil reactions and loads differ by the Single roundings of the run, at most some 1e-4 of
// the loads' magnitudes even for the largest plate; more than this is no rounding.
constexpr double kUnbalanced = 1e-3;
// Nor is a difference the result page does not show (it prints kN with one decimal).
constexpr double kUnseen = 0.05;

void report(Feedback& feedback, const QString& text)
{
    feedback.msgBox(text, vb::vbOKOnly | vb::vbExclamation, runBoxWords(feedback).title);
}

} // namespace

bool computeRun(const InputSet& in, ResultSink& out, Feedback* feedback)
{
    BoxesOnly boxesOnly;
    Feedback& fb = feedback ? *feedback : boxesOnly;
    Guard guard(fb);
    auto setProgress = [&fb](int v) { fb.setProgress(v); };
    setProgress(0);
    // No section model is built of a shape the input form would not take. Values beyond its
    // limits (which no stored set passes) are computed, with the run's boxes where they fail.
    FieldCheck shape;
    checkShape(in, shape);
    if (shape.first()) {
        guard.report(store::refusal(*shape.first()));
        return false;
    }
    if (noBedding(in)) {
        reportNoBedding(fb);
        return false;
    }

    const bool plate = in.plate();
    const int strips = plate ? 2 : 1;
    const int16_t ITX = in.IT[0];
    const int16_t ITY = plate ? in.IT[1] : int16_t(0);
    Rows rows;
    // What the soil reactions balance: the load the sections carry (no point load off the
    // strip), for a plate as the grid spreads it; and the loads' magnitudes, the scale of
    // the run's roundings.
    double carried[2] = {0, 0}, magnitude = 0;
    try {
        // Per direction: midpoints, spring forces, shears at the right boundary and
        // midpoint moments, sized by the x strip.
        std::vector<float> xd[2], Rd[2], Qd[2], Md[2];
        float SP = 0;
        // The soil reactions are summed as Doubles: a Single sum drifts by tenths of a
        // percent over the million cells of a large plate.
        double SPS = 0;

        for (int K = 0; K < strips; ++K) {
            const StripInput stripData = stripInput(in, K);
            std::optional<Strip> strip;
            bool solved = false;
            // A strip that cannot be built or unpacked leaves nothing to go on with.
            if (!guard([&] { strip.emplace(stripData, &fb); }))
                return false;
            // The plate's grid divides by the load sum.
            if (plate && std::fabs(double(strip->SP)) <= kCancelled * strip->summed) {
                report(fb, zeroLoadText(fb.sprache()));
                return false;
            }
            if (!guard([&] { solved = strip->solve(); }) || !solved)
                return false;
            const Strip& st = *strip;
            setProgress(75);
            carried[K] = st.carried;
            magnitude = std::max(magnitude, st.magnitude);

            const float width = stripData.width;
            const float length = stripData.length;
            const float dx = st.dx;
            const int16_t IT = st.IT;
            auto named = [K](const char* table, const char* column, int i) {
                return [=] { return resultName(table, column, K, i); };
            };
            SPS = 0;
            if (plate && K == 0)
                for (int d = 0; d < 2; ++d) {
                    xd[d].assign(std::size_t(ITX), 0.0f);
                    Rd[d].assign(std::size_t(ITX), 0.0f);
                    Qd[d].assign(std::size_t(ITX), 0.0f);
                    Md[d].assign(std::size_t(ITX), 0.0f);
                }

            Rows::Strip& kept = rows.strip[K];
            for (int16_t i = 0; i < IT; ++i) {
                const std::size_t u = std::size_t(i);
                // Each value is a step of its own: one that fails leaves only its column empty.
                RowA2_1 r;
                r.X = st.x[u];
                r.P = st.F[u];
                r.M = st.Mp[u];
                r.KM = st.s[u];
                guard([&] { r.F = resolved(1000.0f * st.w[u], named("A2_1", "F", i)); });
                guard([&] { r.S = resolvedQuotient(st.R[u], dx * width, named("A2_1", "S", i)); });
                kept.a2_1.push_back(r);
                if (plate)
                    Rd[K][u] = st.R[u];
                else
                    SPS += st.R[u];
            }
            for (int16_t i = 0; i <= IT; ++i) {
                const std::size_t u = std::size_t(i);
                RowA2_2 r;
                r.X = i == 0 ? 0.0f : i == IT ? length : st.x[u - 1] + dx / 2.0f;
                guard([&] { r.Q = resolvedQuotient(st.Q[u], dx * width, named("A2_2", "Q", i)); });
                guard([&] { r.M = resolvedQuotient(st.M[u], dx * width, named("A2_2", "M", i)); });
                kept.a2_2.push_back(r);
            }
            for (int i = 0; i <= IT + 1; ++i) {
                const std::size_t u = std::size_t(i);
                RowA2_3 r;
                const auto Q = named("A2_3", "Q", i), M = named("A2_3", "M", i);
                if (i == 0) {
                    r.X = 0.0f;
                    guard([&] { r.Q = resolvedQuotient(st.Q[0], width, Q); });
                    guard([&] { r.M = resolvedQuotient(st.M[0], width, M); });
                } else if (i == IT + 1) {
                    r.X = length;
                    guard([&] { r.Q = resolvedQuotient(st.Q[std::size_t(IT)], width, Q); });
                    guard([&] { r.M = resolvedQuotient(st.M[std::size_t(IT)], width, M); });
                } else {
                    r.X = st.x[u - 1];
                    guard([&] { r.Q = resolvedQuotient(st.Q[u], width, Q); });
                    guard([&] {
                        r.M = resolved(resolvedQuotient(st.M[u - 1], width, M) + resolvedQuotient(st.Q[u - 1], width, M) * dx / 2.0f, M);
                    });
                }
                kept.a2_3.push_back(r);
            }
            if (plate) {
                for (std::size_t i = 0; i < std::size_t(IT); ++i) {
                    xd[K][i] = st.x[i];
                    Qd[K][i] = st.Q[i + 1];
                    guard([&] { Md[K][i] = resolved(st.M[i] + st.Q[i] * dx / 2.0f, named("A2_3", "M", int(i) + 1)); });
                }
            }
            SP = st.SP;
            if (guard.left())
                return false;
        }

        if (plate) {
            const float L = in.L, B = in.B;
            const float area = L / float(ITX) * B / float(ITY);
            const float cellX = B / float(ITY); // width of a cell across the x strip
            const float cellY = L / float(ITX); // width of a cell across the y strip
            const float* km = in.KM;
            float S = 0, k = 0;
            rows.a3.reserve(std::size_t(ITX) * std::size_t(ITY));
            for (int16_t i = 0; i < ITX; ++i) {
                const std::size_t ui = std::size_t(i);
                for (int16_t j = 0; j < ITY; ++j) {
                    const std::size_t uj = std::size_t(j);
                    auto named = [i, j](const char* column) { return [=] { return resultName("A3", column, i, j); }; };
                    // The product and the quotients of a value, each as a Single.
                    auto value = [&](float a, float b, float across, const char* column) {
                        const auto name = named(column);
                        return resolvedQuotient(resolvedQuotient(resolved(a * b, name), SP, name), across, name);
                    };
                    RowA3 r;
                    r.X = xd[0][ui];
                    r.Y = xd[1][uj];
                    if (guard([&] { S = value(Rd[0][ui], Rd[1][uj], area, "S"); }))
                        r.S = S;
                    SPS -= double(S * area);
                    if (guard([&] {
                            const float kL = LININT(0.0f, B, xd[1][uj], km[0], km[3], &fb);
                            const float kR = LININT(0.0f, B, xd[1][uj], km[1], km[2], &fb);
                            k = LININT(0.0f, L, xd[0][ui], kL, kR, &fb);
                        }))
                        r.KM = k;
                    guard([&] { r.F = resolvedQuotient(S, k, named("F")); });
                    guard([&] { r.QX = value(-Rd[1][uj], Qd[0][ui], cellX, "QX"); });
                    guard([&] { r.QY = value(-Rd[0][ui], Qd[1][uj], cellY, "QY"); });
                    guard([&] { r.MX = value(-Rd[1][uj], Md[0][ui], cellX, "MX"); });
                    guard([&] { r.MY = value(-Rd[0][ui], Md[1][uj], cellY, "MY"); });
                    rows.a3.push_back(r);
                    if (guard.left())
                        return false;
                }
            }
        }
        rows.SP = resolved(SP, [] { return resultName("A1", "SP"); });
        rows.SPS = resolved(-SPS, [] { return resultName("A1", "SPS"); });
    } catch (const Unresolved& u) {
        report(fb, overflowText(fb.sprache(), u.value));
        return false;
    }

    // The soil reactions balance the loads the sections carry: the grid's sum is the product
    // of the two strips' over the load sum.
    const double balanced = plate ? carried[0] * carried[1] / double(rows.SP) : carried[0];
    if (std::fabs(double(rows.SPS) - balanced) > std::max(kUnbalanced * magnitude, kUnseen)) {
        report(fb, unbalancedText(fb.sprache(), rows.SP, rows.SPS));
        return false;
    }

    // Results that cannot be stored end the run: nothing half-written counts as done.
    if (!guard([&] { out.clearResults(); }))
        return false;
    for (int K = 0; K < strips; ++K) {
        const Rows::Strip& kept = rows.strip[K];
        for (std::size_t i = 0; i < kept.a2_1.size(); ++i)
            if (!guard([&] { out.writeA2_1(int16_t(K), int16_t(i), kept.a2_1[i]); }))
                return false;
        for (std::size_t i = 0; i < kept.a2_2.size(); ++i)
            if (!guard([&] { out.writeA2_2(int16_t(K), int16_t(i), kept.a2_2[i]); }))
                return false;
        for (std::size_t i = 0; i < kept.a2_3.size(); ++i)
            if (!guard([&] { out.writeA2_3(int16_t(K), int16_t(i), kept.a2_3[i]); }))
                return false;
    }
    for (std::size_t n = 0; n < rows.a3.size(); ++n)
        if (!guard([&] { out.writeA3(int16_t(n / std::size_t(ITY)), int16_t(n % std::size_t(ITY)), rows.a3[n]); }))
            return false;
    if (!guard([&] { out.writeA1(rows.SP, rows.SPS); }))
        return false;
    setProgress(100);
    return !guard.left();
}

} // namespace compute
