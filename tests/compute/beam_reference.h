#pragma once
// Exact solution of a beam on a Winkler foundation, EI w'''' + kb w = q, with free-end
// forces and moments and point forces and moments: piecewise Hetényi functions
// e^{-λt}(cos λt, sin λt) from both ends of every segment, joined by continuity of w
// and w' and the jumps of M and Q at the loads. Conventions of the section model:
// M = -EI w'', Q = M', Q' = kb w - q; a point force P lowers Q by P, a point moment m
// raises M by m.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace compute::testing {

class BeamReference {
public:
    struct Load {
        double a, P, m;
    };

    // L length, EI bending stiffness, kb bedding per length, q uniform line load,
    // Q0, M0, QN, MN the edge values (the model's scaled ones).
    BeamReference(double L, double EI, double kb, double q, double Q0, double M0, double QN,
                  double MN, std::vector<Load> loads)
        : L_(L), EI_(EI), kb_(kb), q_(q), lambda_(std::pow(kb / (4 * EI), 0.25))
    {
        std::sort(loads.begin(), loads.end(), [](const Load& a, const Load& b) { return a.a < b.a; });
        cuts_.push_back(0.0);
        for (const Load& l : loads)
            cuts_.push_back(l.a);
        cuts_.push_back(L);
        loads_ = loads;
        const int segs = int(cuts_.size()) - 1;
        const int n = 4 * segs;
        std::vector<double> A(std::size_t(n) * n, 0.0), b(std::size_t(n), 0.0);
        int row = 0;
        auto put = [&](int r, int seg, double x, int what, double factor) {
            double v[4];
            basis(seg, x, what, v);
            for (int c = 0; c < 4; ++c)
                A[std::size_t(r) * n + 4 * seg + c] += factor * v[c];
        };
        // What: 0 w, 1 w', 2 M, 3 Q; the particular part q/kb has w' = M = Q = 0.
        put(row, 0, 0.0, 2, 1);
        b[row++] = M0;
        put(row, 0, 0.0, 3, 1);
        b[row++] = Q0;
        put(row, segs - 1, L, 2, 1);
        b[row++] = MN;
        put(row, segs - 1, L, 3, 1);
        b[row++] = QN;
        for (int s = 0; s + 1 < segs; ++s) {
            const double a = cuts_[std::size_t(s) + 1];
            const Load& l = loads_[std::size_t(s)];
            for (int what = 0; what < 4; ++what) {
                put(row, s + 1, a, what, 1);
                put(row, s, a, what, -1);
                b[row++] = what == 2 ? l.m : what == 3 ? -l.P : 0.0;
            }
        }
        solve(A, b, n);
        coef_ = b;
    }

    double lambda() const { return lambda_; }
    double w(double x) const { return eval(x, 0) + q_ / kb_; }
    double M(double x) const { return eval(x, 2); }

    // Infinite beam under a point force P at 0 (Hetényi).
    static double infiniteW(double P, double lambda, double kb, double x)
    {
        const double t = lambda * std::fabs(x);
        return P * lambda / (2 * kb) * std::exp(-t) * (std::cos(t) + std::sin(t));
    }
    static double infiniteM(double P, double lambda, double x)
    {
        const double t = lambda * std::fabs(x);
        return P / (4 * lambda) * std::exp(-t) * (std::cos(t) - std::sin(t));
    }

private:
    // Derivative d (0..3) of the four basis functions of a segment at x.
    void raw(int seg, double x, int d, double v[4]) const
    {
        const double lam = lambda_;
        const double xs = cuts_[std::size_t(seg)], xe = cuts_[std::size_t(seg) + 1];
        for (int side = 0; side < 2; ++side) {
            const double t = side == 0 ? x - xs : xe - x;
            const double sign = side == 0 ? 1.0 : (d % 2 ? -1.0 : 1.0);
            const double e = std::exp(-lam * t), c = std::cos(lam * t), s = std::sin(lam * t);
            double f, g;
            switch (d) {
            case 0: f = e * c; g = e * s; break;
            case 1: f = -lam * e * (c + s); g = lam * e * (c - s); break;
            case 2: f = 2 * lam * lam * e * s; g = -2 * lam * lam * e * c; break;
            default: f = 2 * lam * lam * lam * e * (c - s); g = 2 * lam * lam * lam * e * (c + s); break;
            }
            v[2 * side] = sign * f;
            v[2 * side + 1] = sign * g;
        }
    }
    void basis(int seg, double x, int what, double v[4]) const
    {
        switch (what) {
        case 0: raw(seg, x, 0, v); break;
        case 1: raw(seg, x, 1, v); break;
        case 2: raw(seg, x, 2, v); for (int i = 0; i < 4; ++i) v[i] *= -EI_; break;
        default: raw(seg, x, 3, v); for (int i = 0; i < 4; ++i) v[i] *= -EI_; break;
        }
    }
    double eval(double x, int what) const
    {
        int seg = 0;
        while (seg + 2 < int(cuts_.size()) && x > cuts_[std::size_t(seg) + 1])
            ++seg;
        double v[4];
        basis(seg, x, what, v);
        double r = 0;
        for (int c = 0; c < 4; ++c)
            r += v[c] * coef_[std::size_t(4 * seg + c)];
        return r;
    }
    static void solve(std::vector<double>& A, std::vector<double>& b, int n)
    {
        for (int k = 0; k < n; ++k) {
            int p = k;
            for (int r = k + 1; r < n; ++r)
                if (std::fabs(A[std::size_t(r) * n + k]) > std::fabs(A[std::size_t(p) * n + k]))
                    p = r;
            if (A[std::size_t(p) * n + k] == 0)
                throw std::runtime_error("singular reference system");
            for (int c = 0; c < n; ++c)
                std::swap(A[std::size_t(k) * n + c], A[std::size_t(p) * n + c]);
            std::swap(b[std::size_t(k)], b[std::size_t(p)]);
            for (int r = k + 1; r < n; ++r) {
                const double f = A[std::size_t(r) * n + k] / A[std::size_t(k) * n + k];
                for (int c = k; c < n; ++c)
                    A[std::size_t(r) * n + c] -= f * A[std::size_t(k) * n + c];
                b[std::size_t(r)] -= f * b[std::size_t(k)];
            }
        }
        for (int r = n - 1; r >= 0; --r) {
            double s = b[std::size_t(r)];
            for (int c = r + 1; c < n; ++c)
                s -= A[std::size_t(r) * n + c] * b[std::size_t(c)];
            b[std::size_t(r)] = s / A[std::size_t(r) * n + r];
        }
    }

    double L_, EI_, kb_, q_, lambda_;
    std::vector<double> cuts_;
    std::vector<Load> loads_;
    std::vector<double> coef_;
};

} // namespace compute::testing
