/*
 * Turns a course file into an arena of faces and a list of pointers to them. Both ways of loading
 * share the private load, which returns false with a one-line problem. The public load prints that
 * line and ends the process, while read hands it back with a null pointer.
 */
#include "course/Scene.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "course/Polygon.h"
#include "course/PolygonArena.h"
#include "course/SceneReader.h"
#include "platform/ExitStatus.h"
#include "text/TextView.h"

namespace {

[[noreturn]] void stop(const std::string& message)
{
    std::cerr << message << std::endl;
    std::exit(ExitStatus::kFailure);
}

} // namespace

Scene::Scene(const char* fileName, Unchecked) : m_file(fileName), m_fileName(fileName) {}

Scene::Scene(const char* fileName) : Scene(fileName, Unchecked())
{
    if (m_file.isMissing()) {
        stop("File could not be opened");
    }
}

std::unique_ptr<Scene> Scene::read(const char* fileName, std::string& problem)
{
    std::unique_ptr<Scene> scene(new Scene(fileName, Unchecked()));
    if (!scene->load(problem)) {
        return nullptr;
    }
    return scene;
}

// Defined here, where PolygonArena is a complete type, as its unique_ptr needs to delete it.
Scene::~Scene() = default;

void Scene::load()
{
    std::string problem;
    if (!load(problem)) {
        stop(problem);
    }
}

bool Scene::load(std::string& problem)
{
    std::string text;
    FileError error;
    if (!m_file.read(text, error)) {
        problem = error.describe();
        return false;
    }
    TextView view(text);
    std::istream in(&view);
    m_faces = std::make_unique<PolygonArena>();
    SceneReader reader(in, m_fileName);
    if (!reader.read(*m_faces)) {
        problem = reader.getError().describe();
        return false;
    }
    // The list is filled only after the whole file has been read, so a failed read adds no
    // pointers to it.
    m_polygons.reserve(m_faces->size());
    for (std::size_t i = 0; i < m_faces->size(); ++i) {
        m_polygons.push_back(&(*m_faces)[i]);
    }
    return true;
}

std::vector<Polygon*>* Scene::getPolygons()
{
    return &m_polygons;
}
