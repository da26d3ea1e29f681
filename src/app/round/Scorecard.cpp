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
constexpr int kToParWidth = 11;
constexpr const char* kCsvHeader = "course,par,strokes,to_par,holed";
constexpr const char* kYes = "yes";
constexpr const char* kNo = "no";
constexpr char kQuote = '"';

std::string number(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : kNoNumber;
}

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
    if (!(entry.holed || entry.givenUp) || !entry.par) {
        return std::nullopt;
    }
    return entry.strokes - *entry.par;
}
} // namespace

int Scorecard::totalStrokes() const
{
    int total = 0;
    for (const Entry& entry : m_entries) {
        total += entry.strokes;
    }
    return total;
}

std::optional<int> Scorecard::totalPar() const
{
    std::optional<int> total;
    for (const Entry& entry : m_entries) {
        if (entry.par) {
            total = total.value_or(0) + *entry.par;
        }
    }
    return total;
}

std::optional<int> Scorecard::toPar() const
{
    std::optional<int> total;
    for (const Entry& entry : m_entries) {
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
    return (difference > 0 ? "+" : "") + std::to_string(difference);
}

void Scorecard::writeTable(std::ostream& out) const
{
    std::size_t nameWidth = std::max(std::string(kCourseHeading).size(), std::string(kTotal).size());
    for (const Entry& entry : m_entries) {
        nameWidth = std::max(nameWidth, entry.course.size());
    }
    const int width = static_cast<int>(nameWidth);
    const auto row = [&](const std::string& name, const std::string& par, const std::string& strokes,
                         const std::string& toPar) {
        out << std::left << std::setw(width) << name << std::right << std::setw(kParWidth) << par
            << std::setw(kStrokesWidth) << strokes << std::setw(kToParWidth) << toPar << std::endl;
    };
    out << kTitle << std::endl;
    row(kCourseHeading, "Par", "Strokes", "To par");
    bool anyGivenUp = false;
    for (const Entry& entry : m_entries) {
        const std::optional<int> difference = entryToPar(entry);
        const std::string shown = difference ? describeToPar(*difference) : kNoNumber;
        row(entry.course, number(entry.par), std::to_string(entry.strokes),
            entry.givenUp ? shown + kGivenUpMark : !entry.holed ? kNotHoled : shown);
        anyGivenUp = anyGivenUp || entry.givenUp;
    }
    const std::optional<int> difference = toPar();
    row(kTotal, number(totalPar()), std::to_string(totalStrokes()),
        difference ? describeToPar(*difference) : kNoNumber);
    if (anyGivenUp) {
        out << kGivenUpRule << std::endl;
    }
}

void Scorecard::writeCsv(std::ostream& out) const
{
    out << kCsvHeader << "\n";
    for (const Entry& entry : m_entries) {
        out << csvText(entry.course) << "," << csvNumber(entry.par) << "," << entry.strokes << ","
            << csvNumber(entryToPar(entry)) << "," << (entry.holed ? kYes : kNo) << "\n";
    }
    out << kTotal << "," << csvNumber(totalPar()) << "," << totalStrokes() << "," << csvNumber(toPar()) << ",\n";
}
