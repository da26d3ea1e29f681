#include "sound/WaveSound.h"

#include "sound/PcmPlayback.h"
#include "sound/WaveFile.h"

#include <vector>

namespace {

// The file is streamed through a buffer of this many samples, whatever length its header claims.
constexpr std::size_t kChunkSamples = 8192;
// Beyond what a sound server mixes; such a file is not a sound for the game.
constexpr int kMaxChannels = 32;
// A rate this low would make a small file play for hours; one this high no device takes.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 768000;

bool isPlayable(const WaveFile& file)
{
    return file.isOpen() && file.getChannels() >= 1 && file.getChannels() <= kMaxChannels &&
           file.getSampleRate() >= kMinSampleRate && file.getSampleRate() <= kMaxSampleRate;
}

} // namespace

void playWaveFile(const char* fileName)
{
    WaveFile file(fileName);
    if (!isPlayable(file)) {
        return;
    }
    PcmPlayback device(file.getChannels(), file.getSampleRate());
    if (!device.isOpen()) {
        return;
    }
    std::vector<float> chunk(kChunkSamples);
    const std::size_t chunkFrames = kChunkSamples / static_cast<std::size_t>(file.getChannels());
    std::size_t frames = 0;
    while ((frames = file.readFrames(chunk.data(), chunkFrames)) > 0) {
        if (!device.write(chunk.data(), frames)) {
            return;
        }
    }
    device.drain();
}
