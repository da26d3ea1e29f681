#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "text/FileError.h"
#include "text/WordReader.h"

// Reads a course from text: the vertex count V, V vertices "x y z", the face
// count F and F faces "a b c r g b" (0-based vertex indices and a colour), all
// separated by any whitespace. Counts and indices are ints, coordinates and
// colour components floats, each read with the stream extraction operator;
// anything after the last face is ignored. The first problem stops the
// reading and is kept, with the line it was found on, for the caller to report.
// The plain reference that the game's fast SceneReader is checked against.
class SceneParser {
public:
    using Error = FileError;

    // fileName only names the input in the error.
    SceneParser(std::istream& input, std::string fileName);

    // Appends the faces in file order; false at the first problem, which
    // getError then describes (the faces read before it stay appended).
    bool parse(std::vector<std::unique_ptr<Polygon>>& faces);
    const Error& getError() const { return m_error; }

private:
    WordReader m_words;
    Error m_error;
};
