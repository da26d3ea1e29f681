// Writes the game's sounds, "falling.wav" and "Complete.wav", into the folder
// given as the only argument (the working directory without one).
#include <filesystem>
#include <iostream>
#include <vector>

#include "SoundSynth.h"

namespace {

bool write(const std::filesystem::path& file, const std::vector<float>& samples)
{
    if (writeWaveFile(file.string(), samples, kSoundSampleRate)) {
        return true;
    }
    std::cerr << file.string() << ": cannot be written" << std::endl;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: make_sounds [output-folder]" << std::endl;
        return 2;
    }
    const std::filesystem::path folder = argc == 2 ? argv[1] : ".";
    const bool falling = write(folder / "falling.wav", synthFallingWhistle(kSoundSampleRate));
    const bool complete = write(folder / "Complete.wav", synthCompletionChime(kSoundSampleRate));
    return falling && complete ? 0 : 1;
}
