#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "course/Scene.h"

// Faces for tests and benchmarks, made in code or taken over from a loaded
// course: owned here, and listed in the order they were added, as the game's
// classes take a course's faces. Header only, so that the benchmarks can use it
// without the test libraries.
//
// The root of the tests' courses, which share its green, its height and the
// rule that a quad's corners run counter-clockwise seen from its front:
//   OwnedFaces     faces in memory
//   FlatGreen      a green of two faces, the ball resting on it, a club: drawn tests
//   PhysicsWorld   faces, a ball and the motion step over them: physics tests
//   TestCourse     a scene.txt made face by face, for the loaders and the tools
//   PuttingGreen   the whole-program tests' course, written with TestCourse
class OwnedFaces {
public:
    static inline const Color kGreen{0.0, 0.6, 0.0};
    static inline const Color kDarkGreen{0.0, 0.45, 0.1};
    // A ball of the default radius resting at the reset position lies on a green this high.
    static constexpr float kGreenHeight = 0.02f;

    // A triangle whose front is the side from which a, b, c appear counter-clockwise.
    Polygon* addTriangle(Triple a, Triple b, Triple c, Color color = kGreen)
    {
        m_owned.push_back(std::make_unique<Polygon>(Polygon::kCorners, Polygon::Corners{a, b, c}, color));
        m_list.push_back(m_owned.back().get());
        return m_list.back();
    }

    // Two triangles; the front is the side from which a, b, c, d run counter-clockwise.
    void addQuad(Triple a, Triple b, Triple c, Triple d, Color color = kGreen)
    {
        addTriangle(a, b, c, color);
        addTriangle(a, c, d, color);
    }

    // A right triangle lying at height y with its front up, its right angle at
    // (x, y, z) and its legs of the given size along +z and +x. Its local frame
    // is a plain shift by that corner.
    Polygon* addLevelTriangle(float x, float y, float z, float size)
    {
        return addTriangle(Triple(x, y, z), Triple(x, y, z + size), Triple(x + size, y, z));
    }

    // A green of columns x rows square tiles at height y, front up, from (x0, z0) toward +x and +z.
    void addGreen(float x0, float z0, int columns, int rows, float y, float tile)
    {
        for (int i = 0; i < columns; ++i) {
            for (int j = 0; j < rows; ++j) {
                const float x = x0 + static_cast<float>(i) * tile;
                const float z = z0 + static_cast<float>(j) * tile;
                addQuad(Triple(x, y, z), Triple(x, y, z + tile), Triple(x + tile, y, z + tile), Triple(x + tile, y, z));
            }
        }
    }

    // The faces of a course file, read by the game's loader; the scene that
    // owns them is kept with them.
    void addSceneFile(const std::string& fileName)
    {
        auto scene = std::make_unique<Scene>(fileName.c_str());
        scene->load();
        const std::vector<Polygon*>& loaded = *scene->getPolygons();
        m_list.insert(m_list.end(), loaded.begin(), loaded.end());
        m_scenes.push_back(std::move(scene));
    }

    // The faces of a course file alone.
    static OwnedFaces ofSceneFile(const std::string& fileName)
    {
        OwnedFaces faces;
        faces.addSceneFile(fileName);
        return faces;
    }

    std::vector<Polygon*>& list() { return m_list; }
    std::size_t size() const { return m_list.size(); }

private:
    std::vector<std::unique_ptr<Polygon>> m_owned;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<Polygon*> m_list;
};

// The side, in tiles, of a square floor of about faceCount faces.
inline int floorSide(long faceCount)
{
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(faceCount) / 2)));
}

// A square floor of about faceCount faces from corner toward +x and +z: unit
// tiles of two faces each, fronts up, in a checkerboard of two greens, and a
// bump of 0.04 at every sixth grid point in both directions, so that a rolling
// ball has something to hop over. Returns the floor's side length.
inline float addBumpyFloor(OwnedFaces& faces, long faceCount, Triple corner = Triple())
{
    constexpr float kTile = 1.0f;
    constexpr int kBumpSpacing = 6;
    constexpr float kBumpHeight = 0.04f;
    const auto height = [&](int i, int j) {
        const bool bump = i % kBumpSpacing == kBumpSpacing / 2 && j % kBumpSpacing == kBumpSpacing / 2;
        return corner.getY() + (bump ? kBumpHeight : 0.0f);
    };
    const auto point = [&](int i, int j) {
        return Triple(corner.getX() + static_cast<float>(i) * kTile, height(i, j),
                      corner.getZ() + static_cast<float>(j) * kTile);
    };
    const int side = floorSide(faceCount);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            faces.addQuad(point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j),
                          (i + j) % 2 == 0 ? OwnedFaces::kGreen : OwnedFaces::kDarkGreen);
        }
    }
    return static_cast<float>(side) * kTile;
}

// faceCount triangles scattered through the box from low to high, each with its
// corners within size of a random centre, so that they face every way and
// cross one another; random colours.
inline void addTriangleSoup(OwnedFaces& faces, long faceCount, Triple low, Triple high, float size, unsigned seed)
{
    std::mt19937 random(seed);
    // Drawn one number at a time: the order in which arguments are evaluated is not fixed.
    const auto uniform = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    const auto within = [&](const Triple& from, const Triple& to) {
        const float x = uniform(from.getX(), to.getX());
        const float y = uniform(from.getY(), to.getY());
        return Triple(x, y, uniform(from.getZ(), to.getZ()));
    };
    const Triple corner(size, size, size);
    const Triple black;
    const Triple white(1.0f, 1.0f, 1.0f);
    for (long i = 0; i < faceCount; ++i) {
        const Triple centre = within(low, high);
        const Triple a = centre + within(black - corner, corner);
        const Triple b = centre + within(black - corner, corner);
        const Triple c = centre + within(black - corner, corner);
        const Triple shade = within(black, white);
        faces.addTriangle(a, b, c, Color(shade.getX(), shade.getY(), shade.getZ()));
    }
}
