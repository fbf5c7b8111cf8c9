#pragma once
// The sound device: SDL's audio thread plays the mixer's ring; nothing on that thread touches a
// source.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioRing;

class AudioDevice {
public:
    // Opens the default output (stereo floats, 48 kHz or the device's own rate) and attaches the
    // mixer to it; null, with the reason in `error`, when there is none. SDL's audio must be
    // initialised.
    static std::unique_ptr<AudioDevice> open(std::string* error);
    // Detaches the mixer and closes the device.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int rate() const { return rate_; }
    // A paused device plays nothing and takes nothing from the ring.
    void setPaused(bool paused);
    const AudioRing& ring() const { return *ring_; }

    // SDL's audio callback: copies `bytes` bytes of float samples out of the ring passed as
    // `userdata`, silence where it runs dry.
    static void callback(void* userdata, std::uint8_t* stream, int bytes);

private:
    AudioDevice(std::uint32_t device, int rate, std::shared_ptr<AudioRing> ring);
    std::uint32_t device_;
    int rate_;
    std::shared_ptr<AudioRing> ring_;
};

}  // namespace engine
