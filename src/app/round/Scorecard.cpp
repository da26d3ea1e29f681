/*
 * Keeps one list of courses for each player and writes it as a console table or as CSV. Both
 * writers choose their layout by hasTurns(): one player gets par, strokes and difference side by
 * side, several get a column each. Courses are added in playing order, so the same index in two
 * lists means the same course, and the first player's list supplies the names and pars of the
 * rows. Totals are worked out from the entries at each call. A number that does not exist is an
 * empty optional, kept apart from zero.
 */
#include "app/round/Scorecard.h"

#include <algorithm>
#include <iomanip>

namespace {
constexpr const char* kTitle = "Scorecard";
constexpr const char* kCourseHeading = "Course";
constexpr const char* kTotal = "Total";
constexpr const char* kNoNumber = "-";
constexpr const char* kNotHoled = "not holed";
constexpr const char* kGivenUpMark = "*";
constexpr const char* kGivenUpRule = "* given up: par + 3";
constexpr const char* kEven = "E";
constexpr int kParWidth = 6;
constexpr int kStrokesWidth = 9;
// Wide enough for "not holed", whose 9 characters leave a gap of 2.
constexpr int kToParWidth = 11;
constexpr const char* kCsvHeader = "course,par,strokes,to_par,holed";
constexpr const char* kParHeading = "Par";
constexpr const char* kToParHeading = "To par";
// A course left before the ball dropped (the round ended early), in a card with turns.
constexpr const char* kNotHoledMark = "~";
constexpr const char* kNotHoledRule = "~ not holed";
// A player's column is as wide as the name, at least this, and this far from the next.
constexpr std::size_t kPlayerWidth = 6;
constexpr int kColumnGap = 2;
constexpr const char* kYes = "yes";
constexpr const char* kNo = "no";
constexpr char kQuote = '"';

std::string number(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : kNoNumber;
}

// Empty rather than a dash, so that a number column in the CSV holds nothing but numbers.
std::string csvNumber(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : "";
}

// A field with a comma, a quote or a line break is quoted, its quotes doubled.
std::string csvText(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    // Hill, "B" comes out as "Hill, ""B""".
    std::string quoted(1, kQuote);
    for (const char c : text) {
        quoted += c;
        if (c == kQuote) {
            quoted += kQuote;
        }
    }
    return quoted + kQuote;
}

std::optional<int> entryToPar(const Scorecard::Entry& entry)
{
    // An unfinished course has no difference yet: 1 stroke on a par 3 would otherwise read as -2.
    // A course given up at 6 strokes on that par gives 3.
    if (!(entry.holed || entry.givenUp) || !entry.par) {
        return std::nullopt;
    }
    return entry.strokes - *entry.par;
}
} // namespace

// There is at least one list even without names, so the default player 0 works on a one-player
// card. The size is read from m_players after the move, which relies on m_players being declared
// before m_entries.
Scorecard::Scorecard(std::vector<std::string> players)
    : m_players(std::move(players)), m_entries(std::max<std::size_t>(1, m_players.size()))
{
}

int Scorecard::totalStrokes(std::size_t player) const
{
    int total = 0;
    // Strokes of courses left unfinished count too. The player number is not checked and must be
    // below the number of lists.
    for (const Entry& entry : m_entries[player]) {
        total += entry.strokes;
    }
    return total;
}

std::optional<int> Scorecard::totalPar(std::size_t player) const
{
    // Stays empty until a par turns up: pars 3, none and 4 give 7, while no par at all gives no
    // total instead of 0.
    std::optional<int> total;
    for (const Entry& entry : m_entries[player]) {
        if (entry.par) {
            total = total.value_or(0) + *entry.par;
        }
    }
    return total;
}

std::optional<int> Scorecard::toPar(std::size_t player) const
{
    // Added up course by course, as total strokes minus total par would be wrong: 4 strokes on a
    // par 3 and 5 on a course without par total 9 against 3, yet the difference is +1.
    std::optional<int> total;
    for (const Entry& entry : m_entries[player]) {
        if (const std::optional<int> difference = entryToPar(entry)) {
            total = total.value_or(0) + *difference;
        }
    }
    return total;
}

std::string Scorecard::describeToPar(int difference)
{
    if (difference == 0) {
        return kEven;
    }
    // A negative number brings its own minus sign, so only the plus is added.
    return (difference > 0 ? "+" : "") + std::to_string(difference);
}

std::string Scorecard::describeLeaders() const
{
    if (!hasTurns() || m_leaders.empty()) {
        return "";
    }
    // Leaders are level on strokes, so the first one's total speaks for them all.
    const int fewest = totalStrokes(m_leaders.front());
    const std::string strokes = std::to_string(fewest) + (fewest == 1 ? " stroke" : " strokes");
    if (m_leaders.size() == 1) {
        return "Winner: " + m_players[m_leaders.front()] + ", " + strokes;
    }
    std::string names;
    for (std::size_t i = 0; i < m_leaders.size(); ++i) {
        // Commas separate the names except before the last: three leaders read "Tie: Ann, Bob and
        // Cleo, 7 strokes each".
        names += (i == 0 ? "" : i + 1 == m_leaders.size() ? " and " : ", ") + m_players[m_leaders[i]];
    }
    return "Tie: " + names + ", " + strokes + " each";
}

void Scorecard::writeTable(std::ostream& out) const
{
    hasTurns() ? writeTurns(out) : writeOnePlayer(out);
}

void Scorecard::writeOnePlayer(std::ostream& out) const
{
    const std::vector<Entry>& entries = m_entries.front();
    std::size_t nameWidth = std::max(std::string(kCourseHeading).size(), std::string(kTotal).size());
    for (const Entry& entry : entries) {
        nameWidth = std::max(nameWidth, entry.course.size());
    }
    const int width = static_cast<int>(nameWidth);
    const auto row = [&](const std::string& name, const std::string& par, const std::string& strokes,
                         const std::string& toPar) {
        // A width holds for one field only, while left and right stay in force on the stream, so
        // each row sets them all again.
        out << std::left << std::setw(width) << name << std::right << std::setw(kParWidth) << par
            << std::setw(kStrokesWidth) << strokes << std::setw(kToParWidth) << toPar << std::endl;
    };
    out << kTitle << std::endl;
    row(kCourseHeading, kParHeading, "Strokes", kToParHeading);
    bool anyGivenUp = false;
    for (const Entry& entry : entries) {
        const std::optional<int> difference = entryToPar(entry);
        // A course given up on a par 3 shows as +3*, and without a par as -*. One left early has
        // no difference, so words take its place.
        const std::string shown = difference ? describeToPar(*difference) : kNoNumber;
        row(entry.course, number(entry.par), std::to_string(entry.strokes),
            entry.givenUp  ? shown + kGivenUpMark
            : !entry.holed ? kNotHoled
                           : shown);
        anyGivenUp = anyGivenUp || entry.givenUp;
    }
    const std::optional<int> difference = toPar();
    row(kTotal, number(totalPar()), std::to_string(totalStrokes()),
        difference ? describeToPar(*difference) : kNoNumber);
    if (anyGivenUp) {
        out << kGivenUpRule << std::endl;
    }
}

void Scorecard::writeTurns(std::ostream& out) const
{
    // The first player reaches every course the others have.
    const std::vector<Entry>& courses = m_entries.front();
    // "To par" labels the last row in this layout, so the first column must fit it as well as the
    // course names.
    std::size_t nameWidth = std::max(std::string(kCourseHeading).size(), std::string(kToParHeading).size());
    for (const Entry& entry : courses) {
        nameWidth = std::max(nameWidth, entry.course.size());
    }
    const auto row = [&](const std::string& name, const std::string& par, const std::vector<std::string>& cells) {
        out << std::left << std::setw(static_cast<int>(nameWidth)) << name << std::right << std::setw(kParWidth) << par;
        for (std::size_t player = 0; player < m_players.size(); ++player) {
            // "Ann" gets 6 + 2 = 8 characters, a name of 11 letters gets 13. The heading row goes
            // through here too, which keeps names and numbers in line. Each row must bring one
            // cell for every player.
            const int width = static_cast<int>(std::max(kPlayerWidth, m_players[player].size())) + kColumnGap;
            out << std::setw(width) << cells[player];
        }
        out << std::endl;
    };
    out << kTitle << std::endl;
    row(kCourseHeading, kParHeading, m_players);
    bool anyGivenUp = false;
    bool anyNotHoled = false;
    for (std::size_t course = 0; course < courses.size(); ++course) {
        std::vector<std::string> cells;
        for (const std::vector<Entry>& played : m_entries) {
            // A later player's list is shorter when the round ends before that player's turn; the
            // dash keeps the following columns in place.
            if (course >= played.size()) {
                cells.push_back(kNoNumber);
                continue;
            }
            const Entry& entry = played[course];
            const bool notHoled = !entry.holed && !entry.givenUp;
            cells.push_back(std::to_string(entry.strokes) + (entry.givenUp ? kGivenUpMark
                                                             : notHoled    ? kNotHoledMark
                                                                           : ""));
            anyGivenUp = anyGivenUp || entry.givenUp;
            anyNotHoled = anyNotHoled || notHoled;
        }
        row(courses[course].course, number(courses[course].par), cells);
    }
    std::vector<std::string> totals;
    std::vector<std::string> differences;
    for (std::size_t player = 0; player < m_players.size(); ++player) {
        totals.push_back(std::to_string(totalStrokes(player)));
        const std::optional<int> difference = toPar(player);
        differences.push_back(difference ? describeToPar(*difference) : kNoNumber);
    }
    // The par total is the first player's, whose list covers all the rows above.
    row(kTotal, number(totalPar()), totals);
    row(kToParHeading, "", differences);
    if (anyGivenUp) {
        out << kGivenUpRule << std::endl;
    }
    if (anyNotHoled) {
        out << kNotHoledRule << std::endl;
    }
    // Empty while no leaders are set, so a round ended early prints no result line.
    const std::string leaders = describeLeaders();
    if (!leaders.empty()) {
        out << leaders << std::endl;
    }
}

void Scorecard::writeCsv(std::ostream& out) const
{
    if (hasTurns()) {
        writeTurnsCsv(out);
        return;
    }
    const std::vector<Entry>& entries = m_entries.front();
    out << kCsvHeader << "\n";
    for (const Entry& entry : entries) {
        // A course given up says "no" under holed but still has a to_par when its par is known;
        // one left early has that field empty.
        out << csvText(entry.course) << "," << csvNumber(entry.par) << "," << entry.strokes << ","
            << csvNumber(entryToPar(entry)) << "," << (entry.holed ? kYes : kNo) << "\n";
    }
    // The closing comma leaves holed empty, giving the total row the same five fields as the
    // header.
    out << kTotal << "," << csvNumber(totalPar()) << "," << totalStrokes() << "," << csvNumber(toPar()) << ",\n";
}

void Scorecard::writeTurnsCsv(std::ostream& out) const
{
    out << "course,par";
    for (const std::string& player : m_players) {
        out << "," << csvText(player);
    }
    out << "\n";
    const std::vector<Entry>& courses = m_entries.front();
    for (std::size_t course = 0; course < courses.size(); ++course) {
        out << csvText(courses[course].course) << "," << csvNumber(courses[course].par);
        for (const std::vector<Entry>& played : m_entries) {
            // The strokes go out without the table's marks, so the column stays numeric. A course
            // not reached leaves an empty field, which keeps the later players under their own
            // names.
            out << "," << (course < played.size() ? std::to_string(played[course].strokes) : "");
        }
        out << "\n";
    }
    out << kTotal << "," << csvNumber(totalPar());
    for (std::size_t player = 0; player < m_players.size(); ++player) {
        out << "," << totalStrokes(player);
    }
    out << "\n";
}
