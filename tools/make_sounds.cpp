// Writes the game's sounds, "falling.wav" and "Complete.wav", into the folder
// given as the only argument (the working directory without one).
#include "assets/SoundSynth.h"
#include "command/AssetMaker.h"

int main(int argc, char** argv)
{
    const std::vector<AssetFile> files = {
        {"falling.wav",
         [](const std::filesystem::path& file) {
             return writeWaveFile(file.string(), synthFallingWhistle(kSoundSampleRate), kSoundSampleRate);
         }},
        {"Complete.wav",
         [](const std::filesystem::path& file) {
             return writeWaveFile(file.string(), synthCompletionChime(kSoundSampleRate), kSoundSampleRate);
         }},
    };
    return runAssetMaker("make_sounds", "Synthesises the game's sounds, falling.wav and Complete.wav, into a folder.",
                         files, argc, argv);
}
