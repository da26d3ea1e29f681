#include "play/CourseCard.h"

#include <limits>
#include <sstream>

namespace {
constexpr const char* kParWord = "par";
constexpr char kCommentMark = '#';
constexpr int kLowestPar = 1;
}

std::optional<CourseCard> CourseCard::parse(std::istream& in, const std::string& fileName, std::string& error)
{
    CourseCard card;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto fail = [&](const std::string& problem) {
            error = fileName + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word.front() == kCommentMark) {
            continue;
        }
        if (word != kParWord) {
            return fail("\"" + word + "\" is not known here; a line reads \"par N\"");
        }
        if (card.m_par) {
            return fail("a second par; the course has one");
        }
        long long par = 0;
        std::string rest;
        if (!(words >> par) || words >> rest || par < kLowestPar || par > std::numeric_limits<int>::max()) {
            return fail("\"par\" needs one whole number from 1 up");
        }
        card.m_par = static_cast<int>(par);
    }
    if (in.bad()) {
        error = fileName + ": cannot be read";
        return std::nullopt;
    }
    return card;
}
