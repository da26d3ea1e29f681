#include "sound/WaveFile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullScale = 1.0f;

// Only the wave containers: other formats that the decoder knows are not taken
// for a wave file that happens to carry another name.
bool isWaveContainer(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

// Float files may hold values beyond full scale, or not-a-number, which a sound
// server would pass on to its mix.
float audible(float sample)
{
    return std::isnan(sample) ? 0.0f : std::clamp(sample, -kFullScale, kFullScale);
}

} // namespace

WaveFile::WaveFile(const char* fileName) : m_regular(fileName)
{
    if (!m_regular.isOpen()) {
        return;
    }
    m_file = sf_open_fd(m_regular.getDescriptor(), SFM_READ, &m_info, SF_FALSE);
    if (m_file != nullptr && !isWaveContainer(m_info.format)) {
        sf_close(m_file);
        m_file = nullptr;
    }
}

WaveFile::~WaveFile()
{
    if (m_file != nullptr) {
        sf_close(m_file);
    }
}

std::size_t WaveFile::readFrames(float* frames, std::size_t frameCapacity)
{
    const sf_count_t read = sf_readf_float(m_file, frames, static_cast<sf_count_t>(frameCapacity));
    if (read <= 0) {
        return 0;
    }
    const std::size_t count = static_cast<std::size_t>(read);
    float* const end = frames + count * static_cast<std::size_t>(m_info.channels);
    std::transform(frames, end, frames, audible);
    return count;
}
