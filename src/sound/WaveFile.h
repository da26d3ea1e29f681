#pragma once

#include <sndfile.h>

#include <cstddef>

#include "platform/RegularFile.h"

// A wave file opened for decoding, read as interleaved float frames in the range
// -1 to 1. A file that is missing, is not a regular file, or is not a readable
// wave file leaves the object closed.
class WaveFile {
public:
    explicit WaveFile(const char* fileName);
    ~WaveFile();
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    int getChannels() const { return m_info.channels; }
    int getSampleRate() const { return m_info.samplerate; }

    // Reads up to frameCapacity frames into frames (frameCapacity times the channel
    // count floats) and returns how many were read; 0 at the end of the data.
    std::size_t readFrames(float* frames, std::size_t frameCapacity);

private:
    // The decoder reads its descriptor, which closes once the destructor has closed the decoder.
    RegularFile m_regular;
    SNDFILE* m_file = nullptr;
    SF_INFO m_info{};
};
