/*
 * Builds two mono sounds sample by sample from formulas and writes such samples to a wave file.
 * The whistle is a falling sine with one overtone, and the chime is a sum of staggered bell notes.
 * Both then pass through finish, which sets the peak level and fades the end, so the loops need
 * not keep their sums within -1 to 1.
 */
#include "assets/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include <sndfile.h>

#include "geometry/Angles.h"
#include "platform/AtomicFile.h"

namespace {

constexpr double kPeak = 0.8;
constexpr double kAttackSeconds = 0.006;
constexpr double kFadeOutSeconds = 0.12;

// Whistle.
constexpr double kWhistleSeconds = 1.3;
constexpr double kWhistleStartHz = 1700.0;
constexpr double kWhistleEndHz = 330.0;
constexpr double kVibratoHz = 6.0;
constexpr double kVibratoDepth = 0.015;
constexpr double kWhistleOvertone = 0.18;
constexpr double kWhistleAttackSeconds = 0.04;
constexpr double kWhistleReleaseSeconds = 0.3;

// Chime: C, E, G and the octave above C, each a struck bell of a few partials.
constexpr double kChimeSeconds = 1.5;
constexpr double kNoteHz[] = {523.25, 659.25, 783.99, 1046.50};
constexpr double kNoteSpacingSeconds = 0.11;
constexpr double kNoteDecaySeconds = 0.32;
constexpr double kLastNoteDecaySeconds = 0.55;
struct Partial {
    double ratio;
    double level;
    double decayFactor; // the partial dies away this much faster than the note
};
constexpr Partial kBellPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {3.0, 0.12, 2.2}, {4.2, 0.05, 3.0}};

// Rises from 0 at time 0 to 1 at length and stays there; given the time left instead of the time
// passed, the same ramp fades out.
double ramp(double time, double length)
{
    return std::clamp(time / length, 0.0, 1.0);
}

// Scales to the common peak and fades the last moments out, so every sound ends in silence.
void finish(std::vector<float>& samples, int sampleRate)
{
    float loudest = 0.0f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // An empty or silent buffer has no peak to divide by, so its gain is 0.
    const double gain = loudest > 0.0f ? kPeak / loudest : 0.0;
    const double length = static_cast<double>(samples.size()) / sampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        samples[i] = static_cast<float>(samples[i] * gain * ramp(length - time, kFadeOutSeconds));
    }
}

double bellNote(double frequency, double time, double decaySeconds)
{
    // Before its strike a note is silent; a negative time would make the exponential below grow
    // instead of decay.
    if (time < 0.0) {
        return 0.0;
    }
    double value = 0.0;
    for (const Partial& partial : kBellPartials) {
        // After one decaySeconds the first partial is down to about 0.37 of its level and the
        // second, with factor 1.6, to about 0.20.
        value += partial.level * std::exp(-time * partial.decayFactor / decaySeconds) *
                 std::sin(Angles::kFullTurn * frequency * partial.ratio * time);
    }
    return value * ramp(time, kAttackSeconds);
}

} // namespace

std::vector<float> synthFallingWhistle(int sampleRate)
{
    std::vector<float> samples(static_cast<std::size_t>(kWhistleSeconds * sampleRate));
    // The glide is even in pitch, not in hertz: halfway through, the frequency without vibrato is
    // sqrt(1700 * 330), about 749 Hz.
    const double glide = std::log(kWhistleEndHz / kWhistleStartHz);
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        const double vibrato = 1.0 + kVibratoDepth * std::sin(Angles::kFullTurn * kVibratoHz * time);
        const double frequency = kWhistleStartHz * std::exp(glide * time / kWhistleSeconds) * vibrato;
        // The phase is summed step by step because the frequency keeps changing; the sine of
        // frequency times time would sound at the wrong pitch.
        phase += Angles::kFullTurn * frequency / sampleRate;
        const double envelope =
            ramp(time, kWhistleAttackSeconds) * ramp(kWhistleSeconds - time, kWhistleReleaseSeconds);
        samples[i] = static_cast<float>(envelope * (std::sin(phase) + kWhistleOvertone * std::sin(2.0 * phase)));
    }
    finish(samples, sampleRate);
    return samples;
}

std::vector<float> synthCompletionChime(int sampleRate)
{
    std::vector<float> samples(static_cast<std::size_t>(kChimeSeconds * sampleRate));
    const std::size_t noteCount = std::size(kNoteHz);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        double value = 0.0;
        for (std::size_t note = 0; note < noteCount; ++note) {
            const double decay = note + 1 == noteCount ? kLastNoteDecaySeconds : kNoteDecaySeconds;
            // The last note starts at 3 * 0.11 = 0.33 s, while the earlier ones still ring.
            value += bellNote(kNoteHz[note], time - note * kNoteSpacingSeconds, decay);
        }
        samples[i] = static_cast<float>(value);
    }
    finish(samples, sampleRate);
    return samples;
}

bool writeWaveFile(const std::string& fileName, const std::vector<float>& samples, int sampleRate)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    AtomicFile out(fileName);
    // SF_FALSE keeps sf_close from closing the descriptor, which belongs to out and is still
    // needed for its commit.
    SNDFILE* file = out.isOpen() ? sf_open_fd(out.getDescriptor(), SFM_WRITE, &info, SF_FALSE) : nullptr;
    if (file == nullptr) {
        return false;
    }
    const sf_count_t count = static_cast<sf_count_t>(samples.size());
    const bool written = sf_write_float(file, samples.data(), count) == count;
    // sf_close comes first so that it runs even after a short write, and it completes the header;
    // commit is reached just when both succeeded.
    return sf_close(file) == 0 && written && out.commit();
}
