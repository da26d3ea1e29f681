/*
 * Joins file names to a course's folder and passes what stands there to the parser for it. Start
 * settings and card share one path: parseFile reads the whole file into memory, then runs the
 * parser on that text, so a failed read is reported before any parsing begins. Scenes go through
 * Scene's own loading instead.
 */
#include "play/CourseFolder.h"

#include <istream>
#include <sstream>
#include <utility>

#include "platform/RegularFile.h"

namespace {

// What parse makes of file's text; nothing, with problem set to one line
// naming the file, when the file does not read or parse finds a problem.
template <typename Parse>
auto parseFile(const std::filesystem::path& file, std::string& problem, Parse parse)
    -> decltype(parse(std::declval<std::istream&>()))
{
    const std::optional<std::string> text = RegularFile::readWhole(file.c_str(), problem);
    if (!text) {
        // Only a failed read gets the file name added here; the parsers are given the name for
        // their own messages.
        problem = file.string() + ": " + problem;
        return std::nullopt;
    }
    std::istringstream in(*text);
    return parse(in);
}

} // namespace

CourseFolder::CourseFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path CourseFolder::fileOf(const char* name) const
{
    return m_folder / name;
}

bool CourseFolder::opens(const char* name) const
{
    return RegularFile(fileOf(name).c_str()).getStatus() != RegularFile::Status::kNotOpened;
}

bool CourseFolder::holds(const char* name) const
{
    return !RegularFile(fileOf(name).c_str()).isAbsent();
}

std::unique_ptr<Scene> CourseFolder::loadScene() const
{
    auto scene = std::make_unique<Scene>(fileOf(kSceneFile).c_str());
    scene->load();
    return scene;
}

std::unique_ptr<Scene> CourseFolder::readScene(std::string& problem) const
{
    return Scene::read(fileOf(kSceneFile).c_str(), problem);
}

std::optional<StartSettings> CourseFolder::readStart(std::string& problem) const
{
    const std::string name = fileOf(kSettingsFile).string();
    return parseFile(name, problem, [&](std::istream& in) { return StartSettings::parse(in, name, problem); });
}

std::optional<CourseCard> CourseFolder::readCard(std::string& problem) const
{
    // Asks holds, not opens: a card that stands there but cannot be read must end as a problem,
    // not quietly as the default card.
    if (!holds(kCardFile)) {
        return CourseCard();
    }
    const std::string name = fileOf(kCardFile).string();
    return parseFile(name, problem, [&](std::istream& in) { return CourseCard::parse(in, name, problem); });
}
