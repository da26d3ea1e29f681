#include "course/Scene.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "course/Polygon.h"
#include "course/PolygonArena.h"
#include "course/SceneReader.h"
#include "platform/ExitStatus.h"

namespace {

[[noreturn]] void stop(const std::string& message)
{
    std::cerr << message << std::endl;
    std::exit(ExitStatus::kFailure);
}

} // namespace

Scene::Scene(const char* fileName) : m_polygons(nullptr), m_file(fileName), m_fileName(fileName)
{
    if (m_file.isMissing()) {
        stop("File could not be opened");
    }
    m_polygons = new std::vector<Polygon*>();
}

Scene::~Scene() = default;

void Scene::load()
{
    std::string text;
    FileError error;
    if (!m_file.read(text, error)) {
        stop(error.describe());
    }
    std::istringstream in(text);
    m_faces = std::make_unique<PolygonArena>();
    SceneReader reader(in, m_fileName);
    if (!reader.read(*m_faces)) {
        stop(reader.getError().describe());
    }
    m_polygons->reserve(m_faces->size());
    for (std::size_t i = 0; i < m_faces->size(); ++i) {
        m_polygons->push_back(&(*m_faces)[i]);
    }
}

std::vector<Polygon*>* Scene::getPolygons()
{
    return m_polygons;
}
