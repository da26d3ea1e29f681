#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/FileError.h"
#include "geometry/Triple.h"

class PolygonArena;

// Reads a course file as SceneParser does, accepting and refusing exactly the
// same texts with the same messages, but several times faster: the input is
// read in large blocks and each number is converted with std::from_chars, and
// the faces are built in an arena. SceneParser stays the plain reference that
// the tests compare this reader with.
class SceneReader {
public:
    // fileName only names the input in the error.
    SceneReader(std::istream& input, std::string fileName);

    // Adds the faces in file order; false at the first problem, which getError
    // then describes (the faces read before it stay added).
    bool read(PolygonArena& faces);
    const FileError& getError() const { return m_error; }

private:
    static constexpr int kByteValues = 256;

    bool readVertices();
    bool readFaces(PolygonArena& faces);
    bool readFace(PolygonArena& faces);
    bool readCount(const char* what, std::int64_t numbersPerRecord, int& count);
    bool readIndex(Triple& corner);
    template <typename Number>
    bool readNumber(const char* what, Number& value);
    bool nextToken();
    bool skipSeparators();
    bool readMore(std::size_t& keepFrom);
    std::string progress() const;
    bool fail(int line, std::string message);

    // How far the reading of vertices or faces has come, for the message when the file ends early.
    struct Progress {
        const char* records = nullptr;
        int read = 0;
        int expected = 0;
    };

    std::streambuf* m_input;
    std::string m_fileName;
    std::optional<std::int64_t> m_size;
    std::array<bool, kByteValues> m_separators;
    // A window on the input: m_buffer[m_position, m_end) is read but not yet
    // scanned, and m_buffer[0] is byte m_bufferStart of the input.
    std::vector<char> m_buffer;
    std::size_t m_position;
    std::size_t m_end;
    std::int64_t m_bufferStart;
    int m_line;
    int m_tokenLine;
    std::string_view m_token;
    std::vector<Triple> m_vertices;
    Progress m_progress;
    FileError m_error;
};
