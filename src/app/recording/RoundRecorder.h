#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "record/Recording.h"

// Keeps the round's recording up to date in its file: the file is written
// anew, whole, after every stroke and every report, so a killed game loses
// nothing already played.
class RoundRecorder {
public:
    explicit RoundRecorder(std::filesystem::path file) : m_file(std::move(file)) {}

    void startCourse(const std::string& name, const std::string& hash, std::optional<int> par);
    void addStroke(const Recording::Stroke& stroke);
    void addAttempt(const Recording::Attempt& attempt);

    // The attempt the next stroke belongs to, from 1.
    int currentAttempt() const;
    const Recording& getRecording() const { return m_recording; }
    const std::filesystem::path& getFile() const { return m_file; }

private:
    // A file that cannot be written is named once on standard error; play goes on.
    void save();

    std::filesystem::path m_file;
    Recording m_recording;
    bool m_failed = false;
};
