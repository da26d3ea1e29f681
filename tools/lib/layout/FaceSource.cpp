/*
 * Translates between the values that tell which piece and part made a face and the words that
 * stand for them in text. Two constant tables hold the pairs, and the public methods hand one of
 * them to a shared search, nameIn from value to word or valueIn from word to value, so both
 * directions stay in step.
 */
#include "layout/FaceSource.h"

#include <array>
#include <utility>

namespace {

// A new enumerator needs an entry here and a larger size; without them nameOf gives "" for it and
// pieceNamed cannot return it. Growing the size alone would leave a pair with a null name, which
// valueIn must not compare.
constexpr std::array<std::pair<FaceSource::Piece, const char*>, 5> kPieces = {{
    {FaceSource::Piece::Green, "green"},
    {FaceSource::Piece::Patch, "patch"},
    {FaceSource::Piece::Triangle, "triangle"},
    {FaceSource::Piece::Wall, "wall"},
    {FaceSource::Piece::Cup, "cup"},
}};

constexpr std::array<std::pair<FaceSource::Part, const char*>, 15> kParts = {{
    {FaceSource::Part::Cell, "cell"},
    {FaceSource::Part::Bevel, "bevel"},
    {FaceSource::Part::Mouth, "mouth"},
    {FaceSource::Part::Skirt, "skirt"},
    {FaceSource::Part::Face, "face"},
    {FaceSource::Part::Front, "front"},
    {FaceSource::Part::Top, "top"},
    {FaceSource::Part::Back, "back"},
    {FaceSource::Part::End, "end"},
    {FaceSource::Part::Corner, "corner"},
    {FaceSource::Part::Backing, "backing"},
    {FaceSource::Part::Cap, "cap"},
    {FaceSource::Part::Tile, "tile"},
    {FaceSource::Part::PitSide, "pit-side"},
    {FaceSource::Part::PitFloor, "pit-floor"},
}};

template <typename Value, std::size_t N>
const char* nameIn(const std::array<std::pair<Value, const char*>, N>& names, Value value)
{
    for (const auto& [named, name] : names) {
        if (named == value) {
            return name;
        }
    }
    // Reached only by a value the table lacks: the caller gets an empty word, not a null pointer.
    return "";
}

template <typename Value, std::size_t N>
std::optional<Value> valueIn(const std::array<std::pair<Value, const char*>, N>& names, const std::string& name)
{
    for (const auto& [value, named] : names) {
        if (name == named) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

const char* FaceSource::nameOf(Piece piece)
{
    return nameIn(kPieces, piece);
}
const char* FaceSource::nameOf(Part part)
{
    return nameIn(kParts, part);
}
std::optional<FaceSource::Piece> FaceSource::pieceNamed(const std::string& name)
{
    return valueIn(kPieces, name);
}
std::optional<FaceSource::Part> FaceSource::partNamed(const std::string& name)
{
    return valueIn(kParts, name);
}
