/*
 * Joins a word reader and a face list to SceneGrammar, which holds the format and its checks. The
 * parser wraps the two in adapters: StreamWords hands out words and turns them into numbers,
 * OwnedFaces builds each face at the end of the caller's list. The grammar writes the first
 * problem into the parser's error, beside the file name set at construction.
 */
#include "course/SceneParser.h"

#include <optional>
#include <utility>

#include "course/SceneGrammar.h"
#include "text/NumberReader.h"

namespace {

// The words of the stream, their numbers read as the stream extraction operator reads them.
class StreamWords {
public:
    explicit StreamWords(WordReader& words) : m_words(words) {}

    template <typename Number>
    SceneWord nextNumber(Number& value)
    {
        if (!m_words.next()) {
            return SceneWord::kEnd;
        }
        // A word that is no number of the type asked for can still be had from getWord, which the
        // grammar quotes in its message.
        return m_numbers.read(m_words.getWord(), value) ? SceneWord::kNumber : SceneWord::kOther;
    }
    const std::string& getWord() const { return m_words.getWord(); }
    int getWordLine() const { return m_words.getWordLine(); }
    int getLine() const { return m_words.getLine(); }
    std::optional<std::int64_t> getRemaining() const { return m_words.getRemaining(); }
    const std::optional<std::string>& getReadFailure() const { return m_words.getReadFailure(); }

private:
    WordReader& m_words;
    NumberReader m_numbers;
};

// Each face on the heap of its own, owned by the caller's list.
class OwnedFaces {
public:
    explicit OwnedFaces(std::vector<std::unique_ptr<Polygon>>& faces) : m_faces(faces) {}

    Polygon& add(int vertexCount, const Polygon::Corners& vertices, Color color)
    {
        m_faces.push_back(std::make_unique<Polygon>(vertexCount, vertices, color));
        return *m_faces.back();
    }
    // The grammar takes back the face just added when its bounding radius is not finite.
    void removeLast() { m_faces.pop_back(); }

private:
    std::vector<std::unique_ptr<Polygon>>& m_faces;
};

} // namespace

SceneParser::SceneParser(std::istream& input, std::string fileName)
    : m_words(input), m_error{std::move(fileName), FileError::kNoLine, std::string()}
{
}

bool SceneParser::parse(std::vector<std::unique_ptr<Polygon>>& faces)
{
    StreamWords words(m_words);
    OwnedFaces owned(faces);
    return SceneGrammar<StreamWords, OwnedFaces>(words, owned, m_error).read();
}
