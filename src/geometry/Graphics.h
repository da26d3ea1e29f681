#pragma once

// What an object keeps so that it can be drawn: display lists, textures,
// quadrics. The drawing room makes it once a rendering context exists, through
// the maker the front end installed for the object's class (GraphicsMaker);
// the object owns it, draws through it and frees it with itself. So the
// simulation holds drawable objects without knowing any graphics library.
class Graphics {
public:
    Graphics() = default;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics() = default;

    virtual void draw() = 0;
};
