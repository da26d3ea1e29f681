#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/Polygon.h"
#include "geometry/Color.h"
#include "geometry/Triple.h"
#include "text/FileError.h"

// What the next word of a course file is, as a number of the type asked for.
enum class SceneWord { kEnd, kNumber, kOther };

// The course file's grammar and its messages, written once for both readers of
// it: the vertex count V, V vertices "x y z", the face count F and F faces
// "a b c r g b". Words is where the words come from and how a word becomes a
// number (the plain stream reader and the fast one differ only there); Faces is
// where the faces go, with add(count, corners, colour) returning the new face
// and removeLast(). The first problem stops the reading and is written into
// the error, with the line it was found on.
//
// Words offers: nextNumber(value) for an int or a float (reading the next
// word and, when it is a number of that type, its value), getWord() (the word
// read), getWordLine(), getLine(), getRemaining() (the bytes left when known)
// and getReadFailure() (why the input could not be read, if so).
template <typename Words, typename Faces>
class SceneGrammar {
public:
    SceneGrammar(Words& words, Faces& faces, FileError& error) : m_words(words), m_faces(faces), m_error(error) {}

    bool read() { return readVertices() && readFaces(); }

private:
    static constexpr std::int64_t kNumbersPerVertex = 3;
    static constexpr std::int64_t kNumbersPerFace = 6;
    // The least room a number takes in the file: one digit and one separator.
    static constexpr std::int64_t kMinBytesPerNumber = 2;
    // Longer words are cut short in messages.
    static constexpr std::size_t kShownWordLength = 24;

    // How far the reading of vertices or faces has come, for the message when the file ends early.
    struct Progress {
        const char* records = nullptr;
        int read = 0;
        int expected = 0;
    };

    bool readVertices()
    {
        int count = 0;
        if (!readCount("the vertex count", kNumbersPerVertex, count)) {
            return false;
        }
        m_progress = {"vertices", 0, count};
        for (; m_progress.read < count; ++m_progress.read) {
            float x = 0.0f;
            float y = 0.0f;
            float z = 0.0f;
            if (!readNumber("a vertex coordinate", x) || !readNumber("a vertex coordinate", y) ||
                !readNumber("a vertex coordinate", z)) {
                return false;
            }
            m_vertices.emplace_back(x, y, z);
        }
        m_progress = Progress();
        return true;
    }

    bool readFaces()
    {
        int count = 0;
        if (!readCount("the face count", kNumbersPerFace, count)) {
            return false;
        }
        m_progress = {"faces", 0, count};
        for (; m_progress.read < count; ++m_progress.read) {
            if (!readFace()) {
                return false;
            }
        }
        return true;
    }

    bool readFace()
    {
        Polygon::Corners corners;
        int faceLine = 0;
        for (int i = 0; i < Polygon::kCorners; ++i) {
            if (!readIndex(corners[i])) {
                return false;
            }
            if (i == 0) {
                faceLine = m_words.getWordLine();
            }
        }
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
        if (!readNumber("a colour component", red) || !readNumber("a colour component", green) ||
            !readNumber("a colour component", blue)) {
            return false;
        }

        // The face divides by this length for its normal: none would give NaN,
        // an infinite one a zero normal.
        const float area = (corners[1] - corners[0]).cross(corners[2] - corners[1]).length();
        if (area == 0.0f) {
            return fail(faceLine, "the face's corners lie on one line (it has no area)");
        }
        const char* tooLarge = "the face's coordinates are too large to compute with";
        if (!std::isfinite(area)) {
            return fail(faceLine, tooLarge);
        }
        const Polygon& face = m_faces.add(Polygon::kCorners, corners, Color(red, green, blue));
        if (!std::isfinite(face.getBoundingSphere()->getRadius())) {
            m_faces.removeLast();
            return fail(faceLine, tooLarge);
        }
        return true;
    }

    bool readCount(const char* what, std::int64_t numbersPerRecord, int& count)
    {
        if (!readNumber(what, count)) {
            return false;
        }
        if (count < 0) {
            return fail(m_words.getWordLine(), std::string(what) + " is negative (" + word() + ")");
        }
        const std::optional<std::int64_t> remaining = m_words.getRemaining();
        if (remaining && count * numbersPerRecord * kMinBytesPerNumber > *remaining) {
            return fail(m_words.getWordLine(),
                        std::string(what) + " " + word() + " is more than the rest of the file can hold");
        }
        return true;
    }

    bool readIndex(Triple& corner)
    {
        int index = 0;
        if (!readNumber("a vertex index", index)) {
            return false;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= m_vertices.size()) {
            return fail(m_words.getWordLine(), "vertex index " + word() + " is outside the vertex table (" +
                                                   std::to_string(m_vertices.size()) + " vertices)");
        }
        corner = m_vertices[static_cast<std::size_t>(index)];
        return true;
    }

    template <typename Number>
    bool readNumber(const char* what, Number& value)
    {
        const SceneWord read = m_words.nextNumber(value);
        if (read == SceneWord::kEnd) {
            if (m_words.getReadFailure()) {
                m_error = FileError::unreadable(m_error.fileName, m_words.getLine(), *m_words.getReadFailure());
                return false;
            }
            return fail(m_words.getWordLine(), std::string("the file ends before ") + what + progress());
        }
        if (read == SceneWord::kOther) {
            return fail(m_words.getWordLine(), std::string("expected ") + what + " (" + typeName(value) +
                                                   "), found '" + shown(m_words.getWord()) + "'");
        }
        return true;
    }

    std::string word() const { return std::string(m_words.getWord()); }

    std::string progress() const
    {
        if (m_progress.records == nullptr) {
            return std::string();
        }
        return " (" + std::to_string(m_progress.read) + " of " + std::to_string(m_progress.expected) + " " +
               m_progress.records + " read)";
    }

    bool fail(int line, std::string message)
    {
        m_error.line = line;
        m_error.message = std::move(message);
        return false;
    }

    static const char* typeName(int) { return "an int"; }
    static const char* typeName(float) { return "a float"; }

    // The word as it can be printed on one line of a terminal.
    static std::string shown(std::string_view word)
    {
        std::string text;
        for (const char c : word.substr(0, kShownWordLength)) {
            text += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
        }
        if (word.size() > kShownWordLength) {
            text += "...";
        }
        return text;
    }

    Words& m_words;
    Faces& m_faces;
    FileError& m_error;
    std::vector<Triple> m_vertices;
    Progress m_progress;
};
