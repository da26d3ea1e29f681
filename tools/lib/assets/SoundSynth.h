#pragma once

#include <string>
#include <vector>

// The game's two sounds, synthesised as mono samples from -1 to 1.

// The sample rate of the bundled sounds, in samples per second.
constexpr int kSoundSampleRate = 22050;

// A whistle that glides down by more than two octaves with a slight vibrato:
// the ball dropping off the course.
std::vector<float> synthFallingWhistle(int sampleRate);

// A rising major arpeggio of bell-like notes ending on a ringing chord: the
// ball dropped into the hole.
std::vector<float> synthCompletionChime(int sampleRate);

// Writes the samples as a 16-bit PCM mono wave file; false when it cannot be written.
bool writeWaveFile(const std::string& fileName, const std::vector<float>& samples, int sampleRate);
