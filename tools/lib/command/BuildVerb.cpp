#include "command/BuildVerb.h"

#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "layout/CourseBuilder.h"
#include "output/JsonText.h"
#include "output/OutputFile.h"
#include "input/CourseProblem.h"
#include "platform/ExitStatus.h"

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

}

CLI::App* BuildVerb::addTo(CLI::App& command)
{
    CLI::App* verb = command.add_subcommand("build", "Writes a course file from a layout.");
    verb->add_option("LAYOUT", m_layout, "the layout: greens, patches, triangles, walls and a cup")->required();
    verb->add_option("SCENE", m_scene, "the course file to write")->required();
    verb->add_flag("--json", m_json, "one JSON object with the file written and its face count");
    return verb;
}

int BuildVerb::run()
{
    OutputFile::checkWritable(m_scene);
    // The layout is read whole first, so that a bad one leaves the old course file as it was.
    const BuiltScene built = buildScene(m_layout);
    OutputFile::write(m_scene, built.text);
    if (m_json) {
        JsonText::print({{"scene", m_scene}, {"faces", built.faces}});
    } else {
        std::cout << m_scene << ": " << built.faces << " faces" << std::endl;
    }
    return ExitStatus::kSuccess;
}
