/*
 * Turns the text of a course card into a par and a set of course rules. The parser goes through
 * the lines and hands each one to readLine, which goes by the first word and lets readPar or
 * readPoint check the rest. The first problem ends the reading, and the file name and line number
 * are put before it in one place, so the helpers word only the problem itself. Cup and tee stay
 * optional until the end, which is how a repeat is told from a first value.
 */
#include "play/CourseCard.h"

#include <sstream>

#include "text/NumberReader.h"

namespace {
constexpr const char* kParWord = "par";
constexpr const char* kCupWord = "cup";
constexpr const char* kTeeWord = "tee";
constexpr char kCommentMark = '#';
constexpr const char* kLineForms = "a line reads \"par N\", \"cup X Y Z\" or \"tee X Y Z\"";

// Reads the three numbers of a point and nothing after them; a point at or
// below the fall height is refused, as no ball could be reset or holed there.
bool readPoint(std::istream& words, const std::string& keyword, Triple& point, std::string& problem)
{
    NumberReader numbers;
    float values[3] = {};
    std::string word;
    for (float& value : values) {
        if (!(words >> word) || !numbers.read(word, value)) {
            problem = "\"" + keyword + "\" needs three numbers X Y Z";
            return false;
        }
    }
    if (words >> word) {
        problem = "\"" + keyword + "\" needs three numbers X Y Z, and nothing after them";
        return false;
    }
    // Written as a negated test so that a NaN, for which > is false, is refused along with the
    // fall height itself.
    if (!(static_cast<double>(values[1]) > CourseRules::kFallHeight)) {
        std::ostringstream text;
        text << "\"" << keyword << "\" lies at height " << values[1] << ", not above the fall height "
             << CourseRules::kFallHeight;
        problem = text.str();
        return false;
    }
    point = Triple(values[0], values[1], values[2]);
    return true;
}

bool readPar(std::istream& words, std::optional<int>& par, std::string& problem)
{
    long long value = 0;
    std::string rest;
    // The range is checked on the long long, before the cast to int could cut it. "3.5" reads as 3
    // and leaves ".5" in rest, so it is refused.
    if (!(words >> value) || words >> rest || value < CourseCard::kLowestPar || value > CourseCard::kHighestPar) {
        problem = "\"par\" needs one whole number from " + std::to_string(CourseCard::kLowestPar) + " to " +
                  std::to_string(CourseCard::kHighestPar);
        return false;
    }
    par = static_cast<int>(value);
    return true;
}
} // namespace

bool CourseCard::readLine(std::istream& words, const std::string& keyword, std::string& problem)
{
    if (keyword != kParWord && keyword != kCupWord && keyword != kTeeWord) {
        problem = "\"" + keyword + "\" is not known here; " + kLineForms;
        return false;
    }
    if (keyword == kParWord) {
        if (m_par) {
            problem = "a second par; the course has one";
            return false;
        }
        return readPar(words, m_par, problem);
    }
    std::optional<Triple>& point = keyword == kCupWord ? m_cup : m_tee;
    if (point) {
        problem = "a second " + keyword + "; the course has one";
        return false;
    }
    Triple value;
    if (!readPoint(words, keyword, value, problem)) {
        return false;
    }
    point = value;
    return true;
}

std::optional<CourseCard> CourseCard::parse(std::istream& in, const std::string& fileName, std::string& error)
{
    CourseCard card;
    std::string line;
    // The count is raised in the loop header so that skipped lines are counted as well.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word.front() == kCommentMark) {
            continue;
        }
        std::string problem;
        if (!card.readLine(words, word, problem)) {
            error = fileName + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
    }
    // A stream error also ends the getline loop and must not pass for the end of the card.
    if (in.bad()) {
        error = fileName + ": cannot be read";
        return std::nullopt;
    }
    // Cup and tee fall back separately: a card with only a cup keeps the default tee.
    card.m_rules = CourseRules(card.m_cup.value_or(CourseRules::kDefaultHoleCenter),
                               card.m_tee.value_or(CourseRules::kDefaultResetPosition));
    return card;
}
