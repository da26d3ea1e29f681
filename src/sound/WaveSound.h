#pragma once

// Plays a wave file by name and returns when it has finished; returns at once,
// printing nothing, when the file or a sound device is not available.
void playWaveFile(const char* fileName);
