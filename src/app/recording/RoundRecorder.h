#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "record/Recording.h"

// Keeps the round's recording up to date in its file: the file is written
// anew, whole, after every stroke and every report, so a killed game loses
// nothing already played.
class RoundRecorder {
public:
    // How the file's name is taken.
    enum class Naming {
        // The file named, replaced if it is there (the player named it).
        kAsGiven,
        // A name of its own: the file named when no other game holds it, else
        // the next free one (see NewFileName), claimed at the first write.
        kUnique,
    };

    // onceStruck: nothing is written before the round's first stroke.
    explicit RoundRecorder(std::filesystem::path file, Naming naming = Naming::kAsGiven, bool onceStruck = false)
        : m_file(std::move(file)), m_claimed(naming == Naming::kAsGiven), m_onceStruck(onceStruck)
    {
    }

    // The players taking turns, named in the recording; none (or one) for one player.
    void setPlayers(std::vector<std::string> players) { m_recording.players = std::move(players); }
    void startCourse(const std::string& name, const std::string& hash, std::optional<int> par);
    void addStroke(const Recording::Stroke& stroke);
    void addAttempt(const Recording::Attempt& attempt);

    // The attempt the next stroke belongs to, from 1.
    int currentAttempt() const;
    const Recording& getRecording() const { return m_recording; }
    // The file written; a unique name is known once something was written.
    const std::filesystem::path& getFile() const { return m_file; }

private:
    // A file that cannot be written is named once on standard error; play goes on.
    void save();

    std::filesystem::path m_file;
    Recording m_recording;
    bool m_claimed;
    bool m_onceStruck;
    bool m_struck = false;
    bool m_failed = false;
};
