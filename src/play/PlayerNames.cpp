/*
 * Checks a list of player names and words the first problem found, or returns nothing when the
 * list will do. The count is tested first; then the names are taken in order, each checked by
 * itself and after that against the names before it.
 */
#include "play/PlayerNames.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
constexpr char kSeparator = ',';

std::string folded(const std::string& name)
{
    std::string lower = name;
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace

std::optional<std::string> PlayerNames::nameProblem(const std::string& name)
{
    if (name.empty()) {
        return std::string("an empty name");
    }
    if (name.size() > kLongest) {
        return "\"" + name.substr(0, kLongest) + "...\" is longer than " + std::to_string(kLongest) + " characters";
    }
    // Comes before the space test, whose message quotes the whole name, so that only printable
    // text is quoted there.
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) {
        return c >= kFirstPrintable && c <= kLastPrintable && c != kSeparator;
    });
    if (!printable) {
        return std::string("a name with a character other than a letter, a digit, a space or punctuation "
                           "(no comma)");
    }
    if (name.front() == ' ' || name.back() == ' ') {
        return "\"" + name + "\" begins or ends with a space";
    }
    return std::nullopt;
}

std::optional<std::string> PlayerNames::problem(const std::vector<std::string>& names)
{
    if (names.size() < kFewest || names.size() > kMost) {
        return std::to_string(kFewest) + " to " + std::to_string(kMost) + " names, not " + std::to_string(names.size());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const std::optional<std::string> problem = nameProblem(names[i])) {
            return "name " + std::to_string(i + 1) + ": " + *problem;
        }
        // Only earlier names are compared, so the later one is blamed: "Ann", "Bob", "ann" reports
        // name 3.
        for (std::size_t j = 0; j < i; ++j) {
            if (folded(names[j]) == folded(names[i])) {
                return "name " + std::to_string(i + 1) + ": \"" + names[i] + "\" is named twice";
            }
        }
    }
    return std::nullopt;
}
