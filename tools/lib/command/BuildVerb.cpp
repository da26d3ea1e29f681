#include "command/BuildVerb.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "layout/CourseBuilder.h"
#include "output/JsonText.h"
#include "output/OutputFile.h"
#include "input/CourseProblem.h"
#include "platform/ExitStatus.h"
#include "platform/FileWatcher.h"

namespace {

// The scene text of a layout and its face count: the one place that uses the builder.
struct BuiltScene {
    std::string text;
    int faces;
};

BuiltScene buildScene(const std::string& layoutFile)
{
    CourseBuilder builder;
    if (!builder.readFile(layoutFile)) {
        throw CourseProblem(builder.getError().describe());
    }
    std::ostringstream scene;
    builder.write(scene);
    return {scene.str(), builder.getFaceCount()};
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
    const BuiltScene built = buildScene(m_layout);
    OutputFile::write(m_scene, built.text);
    if (m_json) {
        JsonText::print({{"scene", m_scene}, {"faces", built.faces}});
    } else {
        std::cout << m_scene << ": " << built.faces << " faces" << std::endl;
    }
}
