#include "app/menu/NameEntry.h"

#include <algorithm>
#include <cctype>

namespace {
// The stroke font draws the printable ASCII characters, from the space to the tilde.
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

bool sameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
} // namespace

bool NameEntry::takes(char character)
{
    return character >= kFirstPrintable && character <= kLastPrintable && character != kSeparator;
}

std::string NameEntry::trimmed(const std::string& name)
{
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> NameEntry::spellingProblem(const std::string& name)
{
    if (name.empty()) {
        return std::string("A name cannot be empty");
    }
    if (name.size() > kMaxLength) {
        return "A name has at most " + std::to_string(kMaxLength) + " characters";
    }
    if (!std::all_of(name.begin(), name.end(), takes)) {
        return std::string("A name takes letters, digits, spaces and signs, but no comma");
    }
    return std::nullopt;
}

std::optional<std::string> NameEntry::problem(const std::string& name, const std::vector<std::string>& taken)
{
    if (taken.size() >= kMaxPlayers) {
        return "At most " + std::to_string(kMaxPlayers) + " players";
    }
    if (std::optional<std::string> spelling = spellingProblem(name)) {
        return spelling;
    }
    if (std::any_of(taken.begin(), taken.end(), [&name](const std::string& other) { return sameName(name, other); })) {
        return name + " is playing already";
    }
    return std::nullopt;
}
