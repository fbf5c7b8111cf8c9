#pragma once
// Measuring a case against its floor in the same run: both are timed here in alternating batches
// (so a busy machine slows both alike), and the medians and their ratio go into the counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// Nanoseconds per call of f, one sample per batch of `calls` calls.
template <class F>
double batchNs(F& f, int calls) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / calls;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times `work` and `floor` in `batches` alternating batches and reports "ns" (the work), "floor_ns"
// and "ratio" (work over floor) as medians.
template <class Work, class Floor>
void againstFloor(benchmark::State& state, Work work, Floor floor, int calls, int batches = 15) {
    std::vector<double> w, f;
    for (int b = 0; b < batches; ++b) {
        w.push_back(batchNs(work, calls));
        f.push_back(batchNs(floor, calls));
    }
    const double mw = median(w), mf = median(f);
    state.counters["ns"] = mw;
    state.counters["floor_ns"] = mf;
    state.counters["ratio"] = mf > 0 ? mw / mf : 0;
}

}  // namespace bench

namespace bench {

// The median nanoseconds per call of f over `batches` batches.
template <class F>
double medianNs(F f, int calls, int batches = 15) {
    std::vector<double> v;
    for (int b = 0; b < batches; ++b) v.push_back(batchNs(f, calls));
    return median(v);
}

// For work and floor timed apart (when the floor needs a run of its own).
inline void report(benchmark::State& state, double workNs, double floorNs) {
    state.counters["ns"] = workNs;
    state.counters["floor_ns"] = floorNs;
    state.counters["ratio"] = floorNs > 0 ? workNs / floorNs : 0;
}

}  // namespace bench
