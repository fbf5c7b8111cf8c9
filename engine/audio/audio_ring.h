#pragma once
// A lock-free ring of float samples between one producer (the main thread's mixer) and one
// consumer (the sound device's thread).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class AudioRing {
public:
    // Holds at least `capacity` samples (rounded up to a power of two).
    explicit AudioRing(std::size_t capacity);

    // Producer side: copies what fits and answers how many samples were taken.
    std::size_t write(const float* samples, std::size_t count);
    // Room for the producer.
    std::size_t space() const;

    // Consumer side: copies up to `count` samples out and answers how many.
    std::size_t read(float* out, std::size_t count);
    // Fills all of `out`; what the ring lacks plays as silence and counts one underrun.
    void pull(float* out, std::size_t count);

    // Samples waiting for the consumer.
    std::size_t available() const;
    std::size_t capacity() const { return mask_ + 1; }
    std::uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

private:
    std::unique_ptr<float[]> data_;
    std::size_t mask_;
    // Running counts of samples written and read; their difference is what waits.
    std::atomic<std::size_t> written_{0};
    std::atomic<std::size_t> read_{0};
    std::atomic<std::uint64_t> underruns_{0};
};

}  // namespace engine
