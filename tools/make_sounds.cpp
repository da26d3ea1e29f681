// Writes the game's sounds, "falling.wav" and "Complete.wav", into the folder
// given as the only argument (the working directory without one).
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "command/CommandLine.h"
#include "assets/SoundSynth.h"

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
    CLI::App app("Synthesises the game's sounds, falling.wav and Complete.wav, into a folder.", "make_sounds");
    std::filesystem::path folder = ".";
    app.add_option("output-folder", folder, "where to write them (the working directory without one)");
    if (const std::optional<int> status = parseCommandLine(app, argc, argv)) {
        return *status;
    }
    const bool falling = write(folder / "falling.wav", synthFallingWhistle(kSoundSampleRate));
    const bool complete = write(folder / "Complete.wav", synthCompletionChime(kSoundSampleRate));
    return falling && complete ? 0 : 1;
}
