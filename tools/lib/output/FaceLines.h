#pragma once

#include <filesystem>
#include <istream>
#include <vector>

// The line of a course file on which each face's record begins, so that a
// report can send the course maker to it. Found by its own scan of the
// whitespace-separated numbers in the order the loader reads them (the vertex
// count, the vertices, the face count, the faces), counting line breaks; it
// reads only as far as the text goes, so a short or malformed file leaves
// later faces without a line.
class FaceLines {
public:
    explicit FaceLines(std::istream& scene);
    // Reads the file; one that cannot be read gives no lines.
    explicit FaceLines(const std::filesystem::path& sceneFile);

    // The 1-based line of the face's first number, or 0 when it is not known.
    int lineOf(int face) const;

private:
    std::vector<int> m_lines;
};
