#include "command/BuildVerb.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "input/CourseInput.h"
#include "layout/CourseBuilder.h"
#include "layout/SourceMap.h"
#include "output/PointText.h"
#include "output/JsonText.h"
#include "output/OutputFile.h"
#include "input/CourseProblem.h"
#include "platform/ExitStatus.h"
#include "platform/FileWatcher.h"

namespace {

// The bundled courses put the hole centre this far below the surface of its
// tile (world units), so that a ball over the pit drops into it.
constexpr double kCupBelowTile = 0.02;

// The scene text of a layout, its source map, its face count and its cup
// tiles: the one place that uses the builder.
struct BuiltScene {
    std::string text;
    std::string map;
    int faces;
    std::vector<CourseBuilder::CupTile> cupTiles;
};

// The layout as seen from the folder of the scene, where its map lies.
std::string layoutFromScene(const std::string& layoutFile, const std::string& sceneFile)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute(fs::path(sceneFile)).parent_path().lexically_normal();
    const fs::path relative = fs::absolute(fs::path(layoutFile)).lexically_normal().lexically_relative(folder);
    return relative.empty() ? layoutFile : relative.string();
}

BuiltScene buildScene(const std::string& layoutFile, const std::string& sceneFile)
{
    CourseBuilder builder;
    if (!builder.readFile(layoutFile)) {
        throw CourseProblem(builder.getError().describe());
    }
    std::ostringstream scene;
    builder.write(scene);
    return {scene.str(), builder.sourceMap(layoutFromScene(layoutFile, sceneFile), scene.str()), builder.getFaceCount(),
            builder.getCupTiles()};
}

bool holds(const CourseBuilder::CupTile& tile, const Triple& cup)
{
    return std::hypot(cup.getX() - tile.centre.x, cup.getZ() - tile.centre.z) <= tile.radius;
}

// A note when the layout has cup tiles and the course's cup (of the course.txt
// beside the scene, or the default) lies in the pit of none of them: the
// line that puts it in the first.
std::optional<std::string> cupNote(const std::string& scene, const std::vector<CourseBuilder::CupTile>& tiles)
{
    if (tiles.empty()) {
        return std::nullopt;
    }
    const Triple cup = CourseInput::readRules(std::filesystem::path(scene).parent_path()).getHoleCenter();
    if (std::any_of(tiles.begin(), tiles.end(),
                    [&cup](const CourseBuilder::CupTile& tile) { return holds(tile, cup); })) {
        return std::nullopt;
    }
    const LayoutPoint& centre = tiles.front().centre;
    const Triple wanted(static_cast<float>(centre.x), static_cast<float>(centre.y - kCupBelowTile),
                        static_cast<float>(centre.z));
    return "note: the course's cup " + PointText::format(cup) +
           " lies in no cup tile of the layout: add the line \"cup " + PointText::number(wanted.getX()) + " " +
           PointText::number(wanted.getY()) + " " + PointText::number(wanted.getZ()) + "\" to the course.txt beside " +
           scene;
}

// Set by SIGINT or SIGTERM: a watching build ends at its next poll.
volatile std::sig_atomic_t g_stopWatching = 0;

extern "C" void stopWatching(int)
{
    g_stopWatching = 1;
}

} // namespace

CLI::App* BuildVerb::addTo(CLI::App& command)
{
    CLI::App* verb = command.add_subcommand("build", "Writes a course file from a layout.");
    verb->add_option("LAYOUT", m_layout, "the layout: greens, patches, triangles, walls and a cup")->required();
    verb->add_option("SCENE", m_scene, "the course file to write")->required();
    verb->add_flag("--json", m_json, "one JSON object with the file written and its face count");
    verb->add_flag("--watch", m_watch,
                   "build again whenever LAYOUT changes, one line each, until interrupted; a layout's problem "
                   "is told and the watch goes on");
    return verb;
}

int BuildVerb::run()
{
    if (m_watch) {
        return watch();
    }
    OutputFile::checkWritable(m_scene);
    OutputFile::checkWritable(SourceMap::beside(m_scene).string());
    build();
    return ExitStatus::kSuccess;
}

int BuildVerb::watch() const
{
    std::signal(SIGINT, stopWatching);
    std::signal(SIGTERM, stopWatching);
    // Watched from before the first build, so that a save during it is built too.
    FileWatcher layout({m_layout});
    for (bool due = true; g_stopWatching == 0; due = layout.poll()) {
        if (due) {
            try {
                build();
            } catch (const CourseProblem& problem) {
                std::cerr << problem.what() << std::endl;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(FileWatcher::kPollMilliseconds));
    }
    return ExitStatus::kSuccess;
}

void BuildVerb::build() const
{
    // The layout is read whole first, so that a bad one leaves the old course file as it was.
    const BuiltScene built = buildScene(m_layout, m_scene);
    const std::string map = SourceMap::beside(m_scene).string();
    OutputFile::write(m_scene, built.text);
    OutputFile::write(map, built.map);
    const std::optional<std::string> note = cupNote(m_scene, built.cupTiles);
    if (m_json) {
        JsonText::print({{"scene", m_scene},
                         {"sourceMap", map},
                         {"faces", built.faces},
                         {"cupNote", note ? nlohmann::json(*note) : nullptr}});
    } else {
        std::cout << m_scene << ": " << built.faces << " faces" << std::endl;
        if (note) {
            std::cout << *note << std::endl;
        }
    }
}
