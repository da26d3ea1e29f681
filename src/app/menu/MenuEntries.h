#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the menu offers from a courses folder: its rounds, from the lists
// round.txt (the front nine) and back.txt (the back nine), both as one round,
// then every sub-folder that is a course (it holds scene.txt and input.txt),
// by name. A list that is missing is left out quietly; one that does not read
// is left out with a note saying why.
class MenuEntries {
public:
    struct Entry {
        // The line the menu shows for it.
        std::string label;
        // The course folders' names, in the order played.
        std::vector<std::string> courses;
        // A round, with its scorecard, rather than one course played on its own.
        bool round = false;
    };

    static constexpr const char* kFrontList = "round.txt";
    static constexpr const char* kBackList = "back.txt";

    static MenuEntries read(const std::filesystem::path& folder);

    const std::filesystem::path& folder() const { return m_folder; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // One line for each list or folder that could not be read.
    const std::vector<std::string>& notes() const { return m_notes; }

private:
    std::filesystem::path m_folder;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_notes;
};
