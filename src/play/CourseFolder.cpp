#include "play/CourseFolder.h"

#include <sstream>
#include <utility>

#include "platform/RegularFile.h"

namespace {

// The text of file; nothing, with problem set to one line naming the file, when it does not read.
std::optional<std::string> readText(const std::filesystem::path& file, std::string& problem)
{
    std::optional<std::string> text = RegularFile::readWhole(file.c_str(), problem);
    if (!text) {
        problem = file.string() + ": " + problem;
    }
    return text;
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
    const std::filesystem::path file = fileOf(kSettingsFile);
    const std::optional<std::string> text = readText(file, problem);
    if (!text) {
        return std::nullopt;
    }
    std::istringstream in(*text);
    return StartSettings::parse(in, file.string(), problem);
}

std::optional<CourseCard> CourseFolder::readCard(std::string& problem) const
{
    if (!holds(kCardFile)) {
        return CourseCard();
    }
    const std::filesystem::path file = fileOf(kCardFile);
    const std::optional<std::string> text = readText(file, problem);
    if (!text) {
        return std::nullopt;
    }
    std::istringstream in(*text);
    return CourseCard::parse(in, file.string(), problem);
}
