#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "geometry/Triple.h"
#include "text/FileError.h"
#include "text/NumberReader.h"
#include "text/WordReader.h"

// Reads a course from text: the vertex count V, V vertices "x y z", the face
// count F and F faces "a b c r g b" (0-based vertex indices and a colour), all
// separated by any whitespace. Counts and indices are ints, coordinates and
// colour components floats, each read with the stream extraction operator;
// anything after the last face is ignored. The first problem stops the
// reading and is kept, with the line it was found on, for the caller to report.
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
    bool readVertices();
    bool readFaces(std::vector<std::unique_ptr<Polygon>>& faces);
    bool readFace(std::vector<std::unique_ptr<Polygon>>& faces);
    bool readCount(const char* what, std::int64_t numbersPerRecord, int& count);
    bool readIndex(Triple& corner);
    template <typename Number>
    bool readNumber(const char* what, Number& value);
    std::string progress() const;
    bool fail(int line, std::string message);

    // How far the reading of vertices or faces has come, for the message when the file ends early.
    struct Progress {
        const char* records = nullptr;
        int read = 0;
        int expected = 0;
    };

    WordReader m_words;
    NumberReader m_numbers;
    std::vector<Triple> m_vertices;
    Progress m_progress;
    Error m_error;
};
