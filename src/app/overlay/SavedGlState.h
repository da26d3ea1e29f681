#pragma once

// Keeps what drawing over a finished frame may change — every attribute group
// (enables, colour, raster position, line width, depth test, texturing...), the
// projection and model-view matrices and the matrix mode — and puts it all back
// when it goes, so that the next frame starts from exactly the state it would
// have had without the drawing.
class SavedGlState {
public:
    SavedGlState();
    ~SavedGlState();
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;
};
