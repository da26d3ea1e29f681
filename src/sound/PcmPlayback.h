#pragma once

#include <alsa/asoundlib.h>

#include <cstddef>
#include <vector>

// The default ALSA playback device, set up for interleaved frames of the given
// channel count and rate. It takes float samples where the device accepts them,
// and 16-bit samples otherwise. When the device cannot be opened or set up the
// object stays closed. ALSA's own error messages are silenced.
class PcmPlayback {
public:
    PcmPlayback(int channels, int sampleRate);
    ~PcmPlayback();
    PcmPlayback(const PcmPlayback&) = delete;
    PcmPlayback& operator=(const PcmPlayback&) = delete;

    bool isOpen() const { return m_pcm != nullptr; }

    // Queues frameCount frames of samples from -1 to 1, blocking while the device's
    // buffer is full; false when the device fails.
    bool write(const float* frames, std::size_t frameCount);

    // Blocks until every queued frame has been played.
    void drain();

private:
    bool setUp(snd_pcm_format_t format, int sampleRate);
    bool writeSamples(const void* frames, std::size_t frameCount);
    const short* toSixteenBit(const float* frames, std::size_t sampleCount);

    snd_pcm_t* m_pcm = nullptr;
    std::size_t m_channels = 0;
    bool m_takesFloat = false;
    std::vector<short> m_converted;
};
