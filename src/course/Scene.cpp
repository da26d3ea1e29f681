#include "course/Scene.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "course/Polygon.h"
#include "course/SceneParser.h"

namespace {

constexpr int kFailureStatus = 1;

[[noreturn]] void stop(const std::string& message)
{
    std::cerr << message << std::endl;
    std::exit(kFailureStatus);
}

} // namespace

Scene::Scene(const char* fileName) : m_polygons(nullptr), m_file(fileName), m_fileName(fileName)
{
    if (m_file.isMissing()) {
        stop("File could not be opened");
    }
    m_polygons = new std::vector<Polygon*>();
}

void Scene::load()
{
    std::string text;
    FileError error;
    if (!m_file.read(text, error)) {
        stop(error.describe());
    }
    std::istringstream in(text);
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(in, m_fileName);
    if (!parser.parse(faces)) {
        stop(parser.getError().describe());
    }
    for (std::unique_ptr<Polygon>& face : faces) {
        m_polygons->push_back(face.release());
    }
}

std::vector<Polygon*>* Scene::getPolygons()
{
    return m_polygons;
}
