/*
 * Passes float samples from one writing thread to one reading thread without locks. Each side
 * advances its own running count with a release store that the other loads with acquire, so
 * samples are in place before they are counted, and slots are read out before they are reused.
 */
#include "engine/audio/audio_ring.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

std::size_t roundUpToPowerOfTwo(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

}  // namespace

// The mask needs a power of two: 5 becomes 8, with mask 7.
AudioRing::AudioRing(std::size_t capacity) : mask_(roundUpToPowerOfTwo(std::max<std::size_t>(capacity, 2)) - 1) {
    data_ = std::make_unique<float[]>(mask_ + 1);
}

std::size_t AudioRing::available() const {
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

std::size_t AudioRing::space() const { return capacity() - available(); }

std::size_t AudioRing::write(const float* samples, std::size_t count) {
    const std::size_t w = written_.load(std::memory_order_relaxed);
    const std::size_t r = read_.load(std::memory_order_acquire);
    const std::size_t n = std::min(count, capacity() - (w - r));
    const std::size_t at = w & mask_;
    // Splits the copy at the array's end: with capacity 8, index 6 and 5 samples, 2 go there and 3
    // to the start.
    const std::size_t first = std::min(n, capacity() - at);
    std::memcpy(data_.get() + at, samples, first * sizeof(float));
    std::memcpy(data_.get(), samples + first, (n - first) * sizeof(float));
    written_.store(w + n, std::memory_order_release);
    return n;
}

std::size_t AudioRing::read(float* out, std::size_t count) {
    const std::size_t r = read_.load(std::memory_order_relaxed);
    const std::size_t w = written_.load(std::memory_order_acquire);
    const std::size_t n = std::min(count, w - r);
    const std::size_t at = r & mask_;
    const std::size_t first = std::min(n, capacity() - at);
    std::memcpy(out, data_.get() + at, first * sizeof(float));
    std::memcpy(out + first, data_.get(), (n - first) * sizeof(float));
    read_.store(r + n, std::memory_order_release);
    return n;
}

void AudioRing::pull(float* out, std::size_t count) {
    const std::size_t got = read(out, count);
    if (got == count) return;
    std::fill(out + got, out + count, 0.0f);
    underruns_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
