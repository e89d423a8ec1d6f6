/*
 * Collects what a run writes in ordered maps that tests read directly, and its progress values in
 * a vector. Rows are keyed (K, i) for the A2 tables and (i, j) for A3. A second write to a key
 * replaces the first row, so the map sizes count distinct keys, not writes.
 */
#pragma once
// Result rows kept in memory, keyed like the result tables.
#include "compute/run.h"

#include <map>
#include <utility>
#include <vector>

namespace compute::testing {

struct MemorySink : ResultSink {
    using Key = std::pair<int, int>;
    std::map<Key, RowA2_1> a2_1;
    std::map<Key, RowA2_2> a2_2;
    std::map<Key, RowA2_3> a2_3;
    std::map<Key, RowA3> a3;
    bool a1Written = false;
    float SP = 0, SPS = 0;
    int clears = 0;

    // Empties the four row maps and counts the call; the totals and a1Written keep their values.
    void clearResults() override
    {
        ++clears;
        a2_1.clear();
        a2_2.clear();
        a2_3.clear();
        a3.clear();
    }
    void writeA2_1(int16_t K, int16_t i, const RowA2_1& r) override { a2_1[{K, i}] = r; }
    void writeA2_2(int16_t K, int16_t i, const RowA2_2& r) override { a2_2[{K, i}] = r; }
    void writeA2_3(int16_t K, int16_t i, const RowA2_3& r) override { a2_3[{K, i}] = r; }
    void writeA3(int16_t i, int16_t j, const RowA3& r) override { a3[{i, j}] = r; }
    void writeA1(float sp, float sps) override
    {
        a1Written = true;
        SP = sp;
        SPS = sps;
    }
    bool empty() const { return a2_1.empty() && a2_2.empty() && a2_3.empty() && a3.empty() && !a1Written; }
};

// Records the progress; the boxes go to the test's scripted recorder.
struct RecordedProgress : Feedback {
    std::vector<int> values;
    void setProgress(int v) override { values.push_back(v); }
};

} // namespace compute::testing
