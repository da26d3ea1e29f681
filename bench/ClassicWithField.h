#pragma once

// The classic course with a finely cut field of faces beside it, written as a
// scene file: the course check's and the face grid's benchmarks play on it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

inline const fs::path kClassic = fs::path(MINIGOLF_SOURCE_DIR) / "courses" / "classic";
// The field lies beside the course, beyond where its balls go, at the green's height.
constexpr float kFieldX = 20.0f;
constexpr float kFieldHeight = 0.02f;
constexpr float kFieldCell = 0.25f;

// The classic course's scene with faces added, two for each cell of a square field, to make faceCount in all.
inline std::string sceneWith(long faceCount)
{
    std::ifstream in(kClassic / "scene.txt");
    long vertexCount = 0;
    in >> vertexCount;
    std::vector<std::string> vertices(static_cast<std::size_t>(vertexCount));
    for (std::string& vertex : vertices) {
        std::string x, y, z;
        in >> x >> y >> z;
        vertex = x + " " + y + " " + z;
    }
    long courseFaces = 0;
    in >> courseFaces;
    std::vector<std::string> faces(static_cast<std::size_t>(courseFaces));
    for (std::string& face : faces) {
        std::string a, b, c, red, green, blue;
        in >> a >> b >> c >> red >> green >> blue;
        face = a + " " + b + " " + c + " " + red + " " + green + " " + blue;
    }
    long side = 1;
    while (2 * side * side < faceCount - courseFaces) {
        ++side;
    }
    for (long i = 0; i <= side; ++i) {
        for (long k = 0; k <= side; ++k) {
            std::ostringstream vertex;
            vertex << kFieldX + i * kFieldCell << " " << kFieldHeight << " " << k * kFieldCell;
            vertices.push_back(vertex.str());
        }
    }
    for (long i = 0; i < side && static_cast<long>(faces.size()) < faceCount; ++i) {
        for (long k = 0; k < side && static_cast<long>(faces.size()) + 1 < faceCount; ++k) {
            const long corner = vertexCount + i * (side + 1) + k;
            const long next = corner + side + 1;
            faces.push_back(std::to_string(corner) + " " + std::to_string(corner + 1) + " " + std::to_string(next + 1) +
                            " 0 0.5 0");
            faces.push_back(std::to_string(corner) + " " + std::to_string(next + 1) + " " + std::to_string(next) +
                            " 0 0.5 0");
        }
    }
    std::ostringstream scene;
    scene << vertices.size() << "\n";
    for (const std::string& vertex : vertices) {
        scene << vertex << "\n";
    }
    scene << faces.size() << "\n";
    for (const std::string& face : faces) {
        scene << face << "\n";
    }
    return scene.str();
}

// A course folder holding that scene and classic's start, removed with the object.
class ClassicWithField {
public:
    ClassicWithField(long faceCount, const std::string& name)
        : m_folder(fs::temp_directory_path() / (name + "." + std::to_string(::getpid())))
    {
        fs::create_directories(m_folder);
        std::ofstream(m_folder / "scene.txt") << sceneWith(faceCount);
        fs::copy_file(kClassic / "input.txt", m_folder / "input.txt", fs::copy_options::overwrite_existing);
    }
    ~ClassicWithField() { fs::remove_all(m_folder); }
    ClassicWithField(const ClassicWithField&) = delete;
    ClassicWithField& operator=(const ClassicWithField&) = delete;

    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
};

} // namespace bench
