/*
 * Checks a player's name in two stages: leniently while it is typed, then fully against the names
 * already taken. The rules come from PlayerNames, whose phrases are given a capital to stand as
 * lines.
 */
#include "app/menu/NameEntry.h"

#include <cctype>

namespace {
// A phrase of PlayerNames as a line of its own.
std::optional<std::string> asLine(std::optional<std::string> phrase)
{
    if (phrase && !phrase->empty()) {
        // toupper is undefined for negative values, which a plain char may hold.
        phrase->front() = static_cast<char>(std::toupper(static_cast<unsigned char>(phrase->front())));
    }
    return phrase;
}
} // namespace

std::string NameEntry::trimmed(const std::string& name)
{
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> NameEntry::typingProblem(const std::string& typed)
{
    // Spaces typed so far may yet stand inside a name.
    const std::string name = trimmed(typed);
    // Nothing typed yet is no problem at this stage.
    if (name.empty()) {
        return std::nullopt;
    }
    return asLine(PlayerNames::nameProblem(name));
}

std::optional<std::string> NameEntry::problem(const std::string& name, const std::vector<std::string>& taken)
{
    if (taken.size() >= kMaxPlayers) {
        return "At most " + std::to_string(kMaxPlayers) + " players";
    }
    if (taken.empty()) {
        return asLine(PlayerNames::nameProblem(name));
    }
    // A clash shows only against the others, so the whole list is checked with the new name last.
    std::vector<std::string> names = taken;
    names.push_back(name);
    return asLine(PlayerNames::problem(names));
}
