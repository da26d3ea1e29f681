/*
 * Renders and reads back the text that ties each face of a scene to its layout line. A map carries
 * the hash of the scene text it was made with, and parse compares it with the scene at hand before
 * it takes a face record. The sources are stored in face order, so a face number serves directly
 * as the index in a lookup. A refused parse may leave the map half filled; readBeside then drops
 * it and hands on the error.
 */
#include "layout/SourceMap.h"

#include <sstream>
#include <utility>

#include "record/CourseHash.h"
#include "text/TextFile.h"

namespace {

const char* const kExtension = ".map";
const char* const kHeader =
    "# the layout line and piece that made each face of the scene beside it, in face order; the game does not "
    "read this file\n";

std::string hashOf(const std::string& sceneText)
{
    return CourseHash::describe(CourseHash::fnv1a(sceneText));
}

// The line's words after the expected keyword, or false.
bool keyword(std::istringstream& line, const char* expected)
{
    std::string word;
    return (line >> word) && word == expected;
}

} // namespace

std::filesystem::path SourceMap::beside(const std::filesystem::path& sceneFile)
{
    std::filesystem::path map = sceneFile;
    // A name without an extension gains one; scenes that differ only in their extension share a
    // map.
    return map.replace_extension(kExtension);
}

std::string SourceMap::text(const std::vector<MeshFace>& faces, const std::string& layoutName,
                            const std::string& sceneText)
{
    std::ostringstream out;
    out << kHeader << "layout " << layoutName << "\nscene " << hashOf(sceneText) << "\nfaces " << faces.size() << "\n";
    // The face number is written although the order implies it, so that parse can notice a
    // missing, repeated or moved record.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const FaceSource& source = faces[i].source;
        out << i << " " << source.line << " " << FaceSource::nameOf(source.piece) << " "
            << FaceSource::nameOf(source.part) << "\n";
    }
    return out.str();
}

std::optional<SourceMap> SourceMap::readBeside(const std::filesystem::path& sceneFile, const std::string& sceneText,
                                               std::optional<FileError>& problem)
{
    const std::string mapFile = beside(sceneFile).string();
    TextFile file(mapFile.c_str());
    // A missing map leaves problem untouched, which is how a caller tells it from an unusable one.
    if (file.isMissing()) {
        return std::nullopt;
    }
    std::string text;
    FileError error;
    SourceMap map;
    if (!file.read(text, error) || !map.parse(text, sceneText, error)) {
        // parse sees only text, so the file is named here, for a failed read as well.
        error.fileName = mapFile;
        problem = error;
        return std::nullopt;
    }
    return map;
}

bool SourceMap::parse(const std::string& text, const std::string& sceneText, FileError& error)
{
    // The records, each with its line, comments and blank lines left out.
    std::vector<std::pair<int, std::string>> records;
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so an error names the line an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line[0] != '#') {
            records.emplace_back(number, line);
        }
    }
    const auto refuse = [&error](int number, const std::string& why) {
        error.line = number;
        error.message = why;
        return false;
    };
    // What the map belongs to comes first: the layout, the scene's hash and its face count.
    constexpr std::size_t kHeadRecords = 3;
    const char* const kHead[kHeadRecords] = {"layout", "scene", "faces"};
    std::string head[kHeadRecords];
    for (std::size_t i = 0; i < kHeadRecords; ++i) {
        const int number = i < records.size() ? records[i].first : FileError::kNoLine;
        std::istringstream words(i < records.size() ? records[i].second : std::string());
        // getline takes the rest of the line, so a layout name may hold spaces; a keyword with
        // nothing after it is refused.
        if (!keyword(words, kHead[i]) || !(words >> std::ws) || !std::getline(words, head[i]) || head[i].empty()) {
            return refuse(number, std::string("expected \"") + kHead[i] + " ...\" as record " + std::to_string(i + 1) +
                                      " of a source map");
        }
    }
    if (head[1] != hashOf(sceneText)) {
        return refuse(FileError::kNoLine, "was built with another scene: build the layout again to name its lines");
    }
    m_layout = head[0];
    for (std::size_t i = kHeadRecords; i < records.size(); ++i) {
        std::istringstream words(records[i].second);
        std::size_t face = 0;
        std::string piece;
        std::string part;
        std::string extra;
        FaceSource source;
        // The number must equal the count of sources taken so far, so records run 0, 1, 2 without
        // gap or repeat. A fifth word is refused as well.
        if (!(words >> face >> source.line >> piece >> part) || (words >> extra) || face != m_sources.size() ||
            source.line <= 0) {
            return refuse(records[i].first,
                          "expected face " + std::to_string(m_sources.size()) + ", its layout line, piece and part");
        }
        const std::optional<FaceSource::Piece> namedPiece = FaceSource::pieceNamed(piece);
        const std::optional<FaceSource::Part> namedPart = FaceSource::partNamed(part);
        if (!namedPiece || !namedPart) {
            return refuse(records[i].first, "unknown piece or part \"" + piece + " " + part + "\"");
        }
        source.piece = *namedPiece;
        source.part = *namedPart;
        m_sources.push_back(source);
    }
    // Compared as text, so the count must be spelled as to_string spells it: "07" does not match
    // 7.
    if (std::to_string(m_sources.size()) != head[2]) {
        return refuse(FileError::kNoLine,
                      "lists " + std::to_string(m_sources.size()) + " faces, not the " + head[2] + " it names");
    }
    return true;
}

const FaceSource* SourceMap::of(int face) const
{
    // The pointer leads into this map's own vector and must not outlive the map.
    return face >= 0 && static_cast<std::size_t>(face) < m_sources.size() ? &m_sources[static_cast<std::size_t>(face)]
                                                                          : nullptr;
}
