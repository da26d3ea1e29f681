/*
 * Reads a round's list in one pass and accepts it whole or not at all. The file is opened,
 * measured, read into memory and split into lines, and each name must be in the set the caller
 * passes. The first problem ends the reading with a single described line.
 */
#include "app/menu/RoundList.h"

#include <sstream>

#include "platform/RegularFile.h"
#include "text/FileError.h"

namespace {
constexpr char kComment = '#';
constexpr const char* kBlanks = " \t\r";
// A name quoted in a problem is cut to this many characters, so that the line fits a window.
constexpr std::size_t kQuotedLength = 24;
constexpr const char* kCut = "...";

// The name as a problem quotes it: short, and what the window cannot write shown as "?".
std::string quoted(const std::string& name)
{
    // Cut first, then cleaned: a name of 30 characters shows 24 and the dots. The check goes byte
    // by byte, so a character of several bytes that is not cut shows as several "?".
    std::string shown = name.size() > kQuotedLength ? name.substr(0, kQuotedLength) + kCut : name;
    for (char& character : shown) {
        if (character < ' ' || character > '~') {
            character = '?';
        }
    }
    return "\"" + shown + "\"";
}

// The blanks include the carriage return, so names in a file with Windows line ends still match.
std::string withoutBlanksAround(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}
} // namespace

std::optional<std::vector<std::string>> RoundList::read(const std::filesystem::path& folder,
                                                        const std::string& fileName,
                                                        const std::set<std::string>& courses, std::string& problem)
{
    RegularFile file((folder / fileName).c_str());
    if (!file.isOpen()) {
        problem = FileError{fileName, FileError::kNoLine, file.getProblem()}.describe();
        return std::nullopt;
    }
    // Tested before reading, so that an oversized file is not loaded; exactly 64 KiB still passes.
    if (file.getSize() > kMaxBytes) {
        problem = FileError{fileName, FileError::kNoLine,
                            "larger than " + std::to_string(kMaxBytes / 1024) + " KiB, no list of courses"}
                      .describe();
        return std::nullopt;
    }
    std::string text;
    std::string reason;
    if (!file.readAll(text, reason)) {
        problem = FileError::unreadable(fileName, FileError::kNoLine, reason).describe();
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::istringstream lines(text);
    std::string line;
    // Skipped lines are counted too, so the number in a problem is the line's place in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string name = withoutBlanksAround(line);
        // The mark counts only at the start of a line; after a name it is taken as part of the
        // name.
        if (name.empty() || name.front() == kComment) {
            continue;
        }
        if (courses.count(name) == 0) {
            problem = FileError{fileName, number, "no course folder named " + quoted(name)}.describe();
            return std::nullopt;
        }
        // Repeats are kept, so a course listed twice is in the round twice.
        names.push_back(name);
    }
    if (names.empty()) {
        problem = FileError{fileName, FileError::kNoLine, "names no course"}.describe();
        return std::nullopt;
    }
    return names;
}
