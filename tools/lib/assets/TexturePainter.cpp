/*
 * Paints two square textures pixel by pixel, with no state carried from one pixel to the next.
 * Each painter turns the pixel's centre into surface coordinates, latitude and longitude for the
 * ball or s and t for the club, and works out a colour there from a base colour and a brightness.
 * The result is clamped last, in channel, so the shading sums may overshoot 0 to 255.
 */
#include "assets/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/Angles.h"

namespace {

// Ball.
constexpr int kDimpleRows = 14;
constexpr double kDimpleRadiusPerSpacing = 0.42;
constexpr double kDimpleDepthShade = 0.14;
constexpr double kDimpleSlopeShade = 0.10;
constexpr double kBallWhite[3] = {250.0, 250.0, 245.0};
constexpr double kSurfaceGrain = 2.0;

// Club: where the bands start along t, and their colours.
constexpr double kGripEnd = 0.34;
constexpr double kFerruleEnd = 0.38;
constexpr double kShaftRings[] = {0.52, 0.63, 0.74, 0.85};
constexpr double kRingHalfWidth = 0.006;
constexpr double kRingShade = 0.72;
constexpr double kGripRubber[3] = {38.0, 40.0, 46.0};
// A whole number of ribs, so that the pattern meets itself where s wraps from 1 to 0.
constexpr double kGripRibs = 6.0;
constexpr double kGripTurns = 3.0;
constexpr double kGripRibShade = 0.55;
constexpr double kFerrule[3] = {150.0, 20.0, 24.0};
constexpr double kSteelDark[3] = {70.0, 74.0, 82.0};
constexpr double kSteelBright[3] = {235.0, 238.0, 245.0};
constexpr double kHighlightAt = 0.3;
constexpr double kHighlightSharpness = 12.0;
constexpr double kBrushGrain = 10.0;

// A repeatable value from -1 to 1 for an integer pair, so every run paints the same bytes.
double grain(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed;
    h ^= static_cast<std::uint32_t>(x) * 0x9E3779B1u;
    h = (h ^ (h >> 15)) * 0x85EBCA77u;
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h = (h ^ (h >> 13)) * 0x27D4EB2Fu;
    h ^= h >> 16;
    // The low 16 bits run from 0 to 65535, which this maps to -1 and 1.
    return static_cast<double>(h & 0xFFFF) / 32767.5 - 1.0;
}

std::uint8_t channel(double value)
{
    // Clamping comes before the cast, as 260 cut down to 8 bits would become 4.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

RgbImage::Pixel shade(const double (&colour)[3], double factor, double offset)
{
    return {channel(colour[0] * factor + offset), channel(colour[1] * factor + offset),
            channel(colour[2] * factor + offset)};
}

RgbImage::Pixel mix(const double (&dark)[3], const double (&bright)[3], double amount, double offset)
{
    const double keep = 1.0 - amount;
    return {channel(dark[0] * keep + bright[0] * amount + offset),
            channel(dark[1] * keep + bright[1] * amount + offset),
            channel(dark[2] * keep + bright[2] * amount + offset)};
}

double latitudeOfRow(int row)
{
    // Rows are centred in equal bands: row 0 lies at about -83.6 degrees and row 13 at 83.6, so
    // none sits on a pole.
    return (row + 0.5) / kDimpleRows * Angles::kPi - Angles::kPi / 2.0;
}

int dimplesInRow(int row)
{
    // The count follows the circumference at the row's latitude: 28 dimples in row 7 but 3 in row
    // 0. The minimum of 1 keeps the later division by it valid.
    return std::max(1, static_cast<int>(std::lround(2.0 * kDimpleRows * std::cos(latitudeOfRow(row)))));
}

// Brightness factor of the ball surface at a latitude and longitude: 1 outside
// the dimples; inside, darker towards the centre and on the side facing away
// from a light above.
double ballShade(double latitude, double longitude)
{
    const double spacing = Angles::kPi / kDimpleRows;
    const double radius = kDimpleRadiusPerSpacing * spacing;
    const int nearestRow = static_cast<int>(std::floor((latitude + Angles::kPi / 2.0) / spacing));
    double factor = 1.0;
    // The neighbouring rows matter once a dimple's radius exceeds half the spacing; at 0.42 the
    // nearest row alone can hold the point.
    for (int row = nearestRow - 1; row <= nearestRow + 1; ++row) {
        if (row < 0 || row >= kDimpleRows) {
            continue;
        }
        const double rowLatitude = latitudeOfRow(row);
        const int count = dimplesInRow(row);
        const double step = Angles::kFullTurn / count;
        const double offset = (row % 2) * step / 2.0;
        const int nearest = static_cast<int>(std::lround((longitude - offset) / step));
        // k may run past either end of the row, since the cosine below repeats every full turn.
        for (int k = nearest - 1; k <= nearest + 1; ++k) {
            const double dimpleLongitude = offset + k * step;
            const double cosAngle = std::sin(latitude) * std::sin(rowLatitude) +
                                    std::cos(latitude) * std::cos(rowLatitude) * std::cos(longitude - dimpleLongitude);
            // Rounding can push the cosine just past 1, where acos would give NaN.
            const double distance = std::acos(std::clamp(cosAngle, -1.0, 1.0));
            if (distance >= radius) {
                continue;
            }
            const double u = distance / radius;
            const double slope = (latitude - rowLatitude) / radius;
            // At the centre (u = 0, slope = 0) the factor is 1 - 0.14 = 0.86, and at the rim (u =
            // 1) it is 1, so the shade meets the surface without a jump. slope is positive towards
            // higher latitudes, which makes that side darker; min keeps the darkest value where
            // dimples overlap.
            factor = std::min(factor, 1.0 - (1.0 - u * u) * (kDimpleDepthShade + kDimpleSlopeShade * slope));
        }
    }
    return factor;
}

bool onShaftRing(double t)
{
    return std::any_of(std::begin(kShaftRings), std::end(kShaftRings),
                       [t](double ring) { return std::abs(t - ring) < kRingHalfWidth; });
}

RgbImage::Pixel clubPixel(int x, int y, double s, double t)
{
    if (t < kGripEnd) {
        // The t term slants the ribs: along the grip they shift by 3 of the 6 ribs, which is half
        // way round the shaft.
        const double wrap = s * kGripRibs + t / kGripEnd * kGripTurns;
        const double rib = 0.5 + 0.5 * std::cos(Angles::kFullTurn * wrap);
        return shade(kGripRubber, kGripRibShade + (1.0 - kGripRibShade) * rib, kSurfaceGrain * grain(x, y, 7));
    }
    if (t < kFerruleEnd) {
        return shade(kFerrule, 1.0, 0.0);
    }
    const double facing = std::cos(Angles::kFullTurn * (s - kHighlightAt));
    // max cuts off the far side, where the even exponent 12 would otherwise raise a second
    // highlight.
    const double highlight = std::pow(std::max(0.0, facing), kHighlightSharpness);
    // The sum runs from 0.05 on the far side to 1.15 at the highlight, which the clamp brings down
    // to 1.
    const double light = std::clamp(0.35 + 0.3 * facing + 0.5 * highlight, 0.0, 1.0);
    const double ring = onShaftRing(t) ? kRingShade : 1.0;
    // The grain depends on the column only: streaks along the shaft, as brushing leaves them.
    return mix(kSteelDark, kSteelBright, light * ring, kBrushGrain * grain(x, 0, 11));
}

} // namespace

RgbImage paintBallTexture(int size)
{
    RgbImage image(size, size);
    for (int y = 0; y < size; ++y) {
        const double latitude = ((y + 0.5) / size - 0.5) * Angles::kPi;
        for (int x = 0; x < size; ++x) {
            const double longitude = (x + 0.5) / size * 2.0 * Angles::kPi;
            image.setPixel(x, y, shade(kBallWhite, ballShade(latitude, longitude), kSurfaceGrain * grain(x, y, 3)));
        }
    }
    return image;
}

RgbImage paintClubTexture(int size)
{
    RgbImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            image.setPixel(x, y, clubPixel(x, y, (x + 0.5) / size, (y + 0.5) / size));
        }
    }
    return image;
}
