#pragma once

#include <memory>

#include "geometry/Graphics.h"

// Makes the graphics of objects of class T (their buildGraphics asks it). The
// front end that draws installs the maker once; without one nothing is built,
// and an object without graphics draws nothing.
template <typename T>
class GraphicsMaker {
public:
    using Make = std::unique_ptr<Graphics> (*)(const T& object);

    static void install(Make make) { s_make = make; }
    static std::unique_ptr<Graphics> make(const T& object) { return s_make != nullptr ? s_make(object) : nullptr; }

private:
    static inline Make s_make = nullptr;
};
