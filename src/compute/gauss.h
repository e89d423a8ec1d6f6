#pragma once
// The computation's two numerical helpers: linear interpolation and the Gaussian
// elimination with partial pivoting that solves a strip's equations.
#include <cstdint>
#include <vector>

namespace vb {
class MessageService;
}

namespace compute {

// Straight line through (x1, y1) and (x2, y2) at x, extrapolating outside [x1, x2].
// Equal abscissas show the "Division durch Null!" box and give 0. An ordinate outside
// the Single range raises error 6. Boxes go to boxes, else to the message service.
float LININT(float x1, float x2, float x, float y1, float y2, vb::MessageService* boxes = nullptr);

// A square matrix stored by its band. Row r keeps the columns r - ml .. r + mu + ml:
// partial pivoting can carry a row up by at most ml places, which widens the upper
// band of the eliminated system by ml.
class BandMatrix {
public:
    BandMatrix() = default;
    BandMatrix(int n, int ml, int mu);

    int n() const { return n_; }
    int lower() const { return ml_; }
    int upper() const { return mu_; }
    int width() const { return w_; }

    // Only for |c - r| inside the storage window.
    double& at(int r, int c) { return a_[std::size_t(r) * w_ + (c - r + ml_)]; }
    double at(int r, int c) const { return a_[std::size_t(r) * w_ + (c - r + ml_)]; }
    // Any (r, c): 0 outside the window.
    double get(int r, int c) const;
    bool inWindow(int r, int c) const { return c - r >= -ml_ && c - r <= mu_ + ml_; }

    std::vector<double> dense() const; // row-major n x n copy
    double* data() { return a_.data(); }

private:
    int n_ = 0, ml_ = 0, mu_ = 0, w_ = 0;
    std::vector<double> a_;
};

// Solves A X = B by elimination with partial pivoting (the upper row wins a tie) and
// back substitution, changing A and B. Every arithmetic fault shows the "Gauß-Jordan"
// box; OK goes on with the next operation, Cancel returns false at once. A run that
// met any fault returns false too, so that no meaningless solution counts as one.
// The banded solver does exactly the dense one's operations, in the same order, on
// the entries that can be non-zero; both give the same bits. (On a faulty system the
// dense one may show more boxes: it also divides the zeros below the band.)
bool GAUSS(BandMatrix& A, int16_t N, std::vector<double>& B, std::vector<double>& X,
           vb::MessageService* boxes = nullptr);

// The dense solver on a row-major N x N matrix; kept as the reference of the banded one.
bool GAUSS_DENSE(std::vector<double>& A, int16_t N, std::vector<double>& B, std::vector<double>& X);

} // namespace compute
