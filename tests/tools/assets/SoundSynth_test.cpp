/*
 * Checks the synthesised sounds as plain sample lists and as wave files. Each sound passes the
 * same two tests, one for length, peak and ending, one for a round trip through libsndfile;
 * separate tests then measure what is particular to the whistle and the chime. The measuring
 * helpers turn seconds into sample indices with kSoundSampleRate, so the samples given to them
 * must have been made at that rate.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "assets/SoundSynth.h"
#include "support/Checks.h"
#include "support/TempDir.h"

namespace {

constexpr double kLongestSeconds = 2.0;
constexpr float kPeak = 0.8f;
constexpr float kPeakTolerance = 0.001f;
// One step of 16-bit samples, and a little more for the rounding of both conversions.
constexpr float kSampleStep = 1.0f / 32768.0f;
// One and a half steps is about 0.000046.
constexpr float kRoundTripTolerance = 1.5f * kSampleStep;

float peakOf(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// Sign changes per second over a stretch of the sound: twice its pitch for a clean tone.
double crossingsPerSecond(const std::vector<float>& samples, double fromSeconds, double toSeconds)
{
    const auto from = static_cast<std::size_t>(fromSeconds * kSoundSampleRate);
    const auto to = static_cast<std::size_t>(toSeconds * kSoundSampleRate);
    int crossings = 0;
    // Starts one past the first sample because each step looks back at its predecessor. Nothing
    // checks the end against the list, so the sound must last at least toSeconds.
    for (std::size_t i = from + 1; i < to; ++i) {
        // The comparison adds 0 or 1; a sample of exactly zero counts as positive.
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    }
    return crossings / (toSeconds - fromSeconds);
}

// Root mean square of a stretch. The stretch must hold at least one sample, or the division is by
// zero, and must lie within the sound.
double loudness(const std::vector<float>& samples, double fromSeconds, double toSeconds)
{
    const auto from = static_cast<std::size_t>(fromSeconds * kSoundSampleRate);
    const auto to = static_cast<std::size_t>(toSeconds * kSoundSampleRate);
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += samples[i] * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

struct Sound {
    const char* name;
    std::vector<float> (*synth)(int);
};

void PrintTo(const Sound& c, std::ostream* out)
{
    *out << c.name;
}

class Synthesised : public testing::TestWithParam<Sound> {};

TEST_P(Synthesised, IsShortLoudUnclippedAndEndsInSilence)
{
    const std::vector<float> samples = GetParam().synth(kSoundSampleRate);
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(static_cast<double>(samples.size()) / kSoundSampleRate, kLongestSeconds);
    EXPECT_NEAR(peakOf(samples), kPeak, kPeakTolerance);
    // Below one 16-bit step the last sample is as good as silent, so the sound does not end in a
    // click.
    EXPECT_LT(std::fabs(samples.back()), kSampleStep);
}

TEST_P(Synthesised, ReadsBackFromItsWaveFile)
{
    const std::vector<float> samples = GetParam().synth(kSoundSampleRate);
    const TempDir dir;
    const std::string file = (dir.path() / "sound.wav").string();
    ASSERT_TRUE(writeWaveFile(file, samples, kSoundSampleRate));

    // libsndfile expects the format field to be zero when a file that has its own header is opened
    // for reading.
    SF_INFO info{};
    SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
    ASSERT_NE(in, nullptr);
    std::vector<float> read(samples.size());
    EXPECT_EQ(sf_read_float(in, read.data(), static_cast<sf_count_t>(read.size())),
              static_cast<sf_count_t>(read.size()));
    sf_close(in);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, kSoundSampleRate);
    // The read above asks for just as many samples as were written, so only this count shows a
    // file that is too long.
    EXPECT_EQ(info.frames, static_cast<sf_count_t>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_NEAR(read[i], samples[i], kRoundTripTolerance) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, Synthesised,
                         testing::Values(Sound{"falling", synthFallingWhistle},
                                         Sound{"complete", synthCompletionChime}),
                         CaseName());

TEST(SoundSynth, TheWhistleFallsInPitch)
{
    const std::vector<float> samples = synthFallingWhistle(kSoundSampleRate);
    // Half the crossings or fewer means that the pitch has dropped by more than an octave between
    // the two stretches.
    EXPECT_GT(crossingsPerSecond(samples, 0.1, 0.3), 2.0 * crossingsPerSecond(samples, 0.9, 1.1));
}

TEST(SoundSynth, TheChimeRingsOutAfterItsNotes)
{
    const std::vector<float> samples = synthCompletionChime(kSoundSampleRate);
    EXPECT_GT(loudness(samples, 0.3, 0.6), 3.0 * loudness(samples, 1.2, 1.4));
}

TEST(SoundSynth, ReportsAFileThatCannotBeWritten)
{
    const TempDir dir;
    EXPECT_FALSE(writeWaveFile((dir.path() / "missing" / "sound.wav").string(), {0.0f, 0.5f}, kSoundSampleRate));
}

} // namespace
