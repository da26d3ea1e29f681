/*
 * Turns a courses folder into the rows the menu offers. One scan finds the course names, and that
 * same set is what both round lists are checked against, so a round can only name courses found in
 * the scan. Rounds go in before single courses, which fixes the order of the rows. A folder or
 * list that cannot be read adds a note, and the build goes on with whatever was found.
 */
#include "app/menu/MenuEntries.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

#include "app/menu/RoundList.h"
#include "play/CourseFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFrontLabel = "Front nine";
constexpr const char* kBackLabel = "Back nine";
constexpr const char* kBothLabel = "Front and back nine";

bool isRegularFile(const fs::path& path)
{
    // With an error code the query does not throw: a file that cannot be looked at counts as not
    // regular.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The names of folder's sub-folders that hold a course, sorted; a folder that
// cannot be listed is told in problem.
std::vector<std::string> courseNames(const fs::path& folder, std::string& problem)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error) {
        problem = folder.string() + ": cannot be listed (" + error.message() + ")";
        return names;
    }
    // increment(error) is used instead of ++, which would throw. On an error the iterator becomes
    // the end, so the loop stops and the names found so far are kept.
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        const fs::path path = entry->path();
        // Kept apart from error, so that one entry that cannot be looked at is skipped without the
        // whole listing being told as failed.
        std::error_code kind;
        if (fs::is_directory(path, kind) && isRegularFile(path / CourseFolder::kSceneFile) &&
            isRegularFile(path / CourseFolder::kSettingsFile)) {
            names.push_back(path.filename().string());
        }
    }
    if (error) {
        problem = folder.string() + ": cannot be listed (" + error.message() + ")";
    }
    // Directory order is unspecified. The sort compares characters by value, so "Beach" comes
    // before "alps".
    std::sort(names.begin(), names.end());
    return names;
}

std::string countedLabel(const std::string& label, std::size_t courses)
{
    return label + ": " + std::to_string(courses) + (courses == 1 ? " course" : " courses");
}
} // namespace

MenuEntries MenuEntries::read(const fs::path& folder)
{
    MenuEntries menu;
    menu.m_folder = folder;
    std::string problem;
    const std::vector<std::string> names = courseNames(folder, problem);
    if (!problem.empty()) {
        menu.m_notes.push_back(problem);
    }
    const std::set<std::string> courses(names.begin(), names.end());
    const auto list = [&](const char* fileName) -> std::optional<std::vector<std::string>> {
        std::error_code error;
        // symlink_status does not follow a link, so a link whose target is gone still counts as
        // present and reaches RoundList::read.
        if (!fs::exists(fs::symlink_status(folder / fileName, error))) {
            return std::nullopt;
        }
        std::string listProblem;
        std::optional<std::vector<std::string>> read = RoundList::read(folder, fileName, courses, listProblem);
        if (!read) {
            menu.m_notes.push_back(listProblem);
        }
        return read;
    };
    const std::optional<std::vector<std::string>> front = list(kFrontList);
    const std::optional<std::vector<std::string>> back = list(kBackList);
    if (front) {
        menu.m_entries.push_back({countedLabel(kFrontLabel, front->size()), *front, true});
    }
    if (back) {
        menu.m_entries.push_back({countedLabel(kBackLabel, back->size()), *back, true});
    }
    // Offered only when both lists read. A course named in both stays in both places, and the
    // count includes it twice: 9 and 9 give 18 courses.
    if (front && back) {
        std::vector<std::string> both = *front;
        both.insert(both.end(), back->begin(), back->end());
        menu.m_entries.push_back({countedLabel(kBothLabel, both.size()), both, true});
    }
    for (const std::string& name : names) {
        menu.m_entries.push_back({name, {name}, false});
    }
    return menu;
}
