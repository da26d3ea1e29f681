#pragma once

#include <string>

#include "support/OwnedFaces.h"

// The faces of bundled courses, as builders for the tables of scenery that
// tests compare drawings or searches on. Every test program defines
// MINIGOLF_SOURCE_DIR, where the courses are.
namespace BundledFaces {

inline void add(OwnedFaces& faces, const char* course)
{
    faces.addSceneFile(std::string(MINIGOLF_SOURCE_DIR) + "/courses/" + course + "/scene.txt");
}

inline void classic(OwnedFaces& faces)
{
    add(faces, "classic");
}

inline void mesa(OwnedFaces& faces)
{
    add(faces, "mesa");
}

inline void bridge(OwnedFaces& faces)
{
    add(faces, "bridge");
}

inline void valley(OwnedFaces& faces)
{
    add(faces, "valley");
}

} // namespace BundledFaces
