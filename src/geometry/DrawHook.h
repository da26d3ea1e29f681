#pragma once

// Draws shapes of class T, which keep nothing for their drawing: their virtual
// draw calls it. The front end that draws installs it once; until then a draw
// does nothing, so the shapes live in the simulation without a graphics library.
template <typename T>
class DrawHook {
public:
    using Draw = void (*)(const T& shape);

    static void install(Draw draw) { s_draw = draw; }
    static void draw(const T& shape)
    {
        if (s_draw != nullptr) {
            s_draw(shape);
        }
    }

private:
    static inline Draw s_draw = nullptr;
};
