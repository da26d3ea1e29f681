/*
 * Plays float frames on an ALSA device, converting them to 16-bit samples when the device refuses
 * floats. The constructor settles the format once, and each write follows that choice before the
 * shared loop hands the data over. Writing and draining use the handle unchecked, so callers test
 * isOpen first.
 */
#include "sound/PcmPlayback.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kDeviceName = "default";
constexpr int kAllowResampling = 1;
constexpr unsigned int kLatencyMicroseconds = 100000;
constexpr int kSilentRecovery = 1;
// A device that keeps failing right after each recovery is given up on.
constexpr int kMaxRecoveries = 8;
// Full scale maps 0.5 to 16384; 1.0 gives 32768, one more than a short holds, so it is clamped to
// 32767.
constexpr float kSixteenBitScale = 32768.0f;
constexpr float kSixteenBitMin = -32768.0f;
constexpr float kSixteenBitMax = 32767.0f;

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

PcmPlayback::PcmPlayback(int channels, int sampleRate) : m_channels(static_cast<std::size_t>(channels))
{
    // The game carries on without sound, so ALSA's complaints only clutter the console.
    snd_lib_error_set_handler(ignoreAlsaError);
    if (snd_pcm_open(&m_pcm, kDeviceName, SND_PCM_STREAM_PLAYBACK, 0) < 0) {
        m_pcm = nullptr;
        return;
    }
    // Float is tried first, and 16-bit only after it fails; if both fail the handle is closed and
    // nulled, which is what isOpen reports.
    m_takesFloat = setUp(SND_PCM_FORMAT_FLOAT, sampleRate);
    if (!m_takesFloat && !setUp(SND_PCM_FORMAT_S16, sampleRate)) {
        snd_pcm_close(m_pcm);
        m_pcm = nullptr;
    }
}

PcmPlayback::~PcmPlayback()
{
    if (m_pcm != nullptr) {
        snd_pcm_close(m_pcm);
    }
}

bool PcmPlayback::setUp(snd_pcm_format_t format, int sampleRate)
{
    return snd_pcm_set_params(m_pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned int>(m_channels),
                              static_cast<unsigned int>(sampleRate), kAllowResampling, kLatencyMicroseconds) == 0;
}

bool PcmPlayback::write(const float* frames, std::size_t frameCount)
{
    if (m_takesFloat) {
        return writeSamples(frames, frameCount);
    }
    // The conversion counts single samples, the writing whole frames: 100 stereo frames are 200
    // samples.
    return writeSamples(toSixteenBit(frames, frameCount * m_channels), frameCount);
}

void PcmPlayback::drain()
{
    snd_pcm_drain(m_pcm);
}

bool PcmPlayback::writeSamples(const void* frames, std::size_t frameCount)
{
    const std::size_t frameBytes = m_channels * (m_takesFloat ? sizeof(float) : sizeof(short));
    const char* next = static_cast<const char*>(frames);
    int recoveries = 0;
    while (frameCount > 0) {
        // ALSA may take fewer frames than offered, so the loop goes on from the first one not
        // taken.
        const snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, next, frameCount);
        if (written < 0) {
            if (++recoveries > kMaxRecoveries ||
                snd_pcm_recover(m_pcm, static_cast<int>(written), kSilentRecovery) < 0) {
                return false;
            }
            // Nothing was taken, so the same frames are offered again.
            continue;
        }
        // Only failures in a row count towards the limit.
        recoveries = 0;
        next += static_cast<std::size_t>(written) * frameBytes;
        frameCount -= static_cast<std::size_t>(written);
    }
    return true;
}

const short* PcmPlayback::toSixteenBit(const float* frames, std::size_t sampleCount)
{
    // The buffer is reused, so the returned pointer holds only until the next conversion.
    m_converted.resize(sampleCount);
    std::transform(frames, frames + sampleCount, m_converted.begin(), [](float sample) {
        return static_cast<short>(std::lrint(std::clamp(sample * kSixteenBitScale, kSixteenBitMin, kSixteenBitMax)));
    });
    return m_converted.data();
}
