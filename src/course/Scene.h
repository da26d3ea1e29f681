#pragma once

#include <memory>
#include <string>
#include <vector>

#include "text/TextFile.h"

class Polygon;
class PolygonArena;

// The course as read from its file: the faces in file order. The scene owns
// the faces and their list; everything else (the play state, the motion step,
// the grid, the assists) only points to the list and must not outlive the scene.
class Scene {
public:
    // Opens the file; when it cannot be opened, prints "File could not be opened"
    // on standard error and ends the process with status 1. Opening never
    // blocks, so a named pipe under the name is refused when the file is read.
    explicit Scene(const char* fileName);
    // The file read whole without ending the process: nothing when it is missing
    // or does not read, with problem set to the one line load would print.
    static std::unique_ptr<Scene> read(const char* fileName, std::string& problem);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Reads the whole file once. A problem with it (no regular file, a read
    // error) or in it is printed on standard error as one line naming the file,
    // the line and what is wrong, and ends the process with status 1.
    void load();
    // The faces in file order; the list is the scene's and lives as long as it.
    std::vector<Polygon*>* getPolygons();

private:
    // Opens the file and leaves a missing one to the caller.
    struct Unchecked {};
    Scene(const char* fileName, Unchecked);
    bool load(std::string& problem);

    std::vector<Polygon*> m_polygons;
    TextFile m_file;
    std::string m_fileName;
    std::unique_ptr<PolygonArena> m_faces;
};
