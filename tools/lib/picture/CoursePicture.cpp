/*
 * Draws a course seen from above with cairo, as SVG or PNG. The mark and path methods only collect
 * what to show; write opens the file, picks the format by its extension, renders and commits.
 * Later layers cover earlier ones: faces from the lowest up, red outlines, paths, start and cup,
 * problem spots, scale bar. World positions go through the view, which also gives the scale and
 * the margin. The faces are held by pointer, so they must live until the picture is written.
 */
#include "picture/CoursePicture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>

#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "explore/CourseSurvey.h"
#include "input/CourseProblem.h"
#include "output/OutputFile.h"
#include "platform/AtomicFile.h"
#include "course/Polygon.h"
#include "geometry/Angles.h"
#include "geometry/Color.h"

namespace {

constexpr Color kBackground(0.12, 0.13, 0.16);
constexpr Color kProblemRed(1.0, 0.0, 0.0);
constexpr Color kCupColour(0.0, 0.0, 0.0);
constexpr Color kStartColour(1.0, 1.0, 1.0);
constexpr Color kMarkRim(0.5, 0.5, 0.5);
constexpr Color kScaleColour(0.92, 0.92, 0.92);
// One colour per stroke, in turn.
constexpr Color kPathColours[] = {{1.0, 0.9, 0.1}, {0.1, 0.9, 1.0}, {1.0, 0.35, 0.9}, {1.0, 0.55, 0.1}};

// The lowest face is drawn at this fraction of its colour, the highest at the whole.
constexpr double kLowestShade = 0.6;
// Faces are outlined in their own shade too, so that seams and upright walls show.
constexpr double kFaceLine = 1.0;
constexpr double kRedLine = 2.0;
constexpr double kPathLine = 2.0;
constexpr double kMarkRimLine = 1.5;
// The start and the cup are drawn this big in world units, and never smaller
// than kSmallestMark pixels across their radius.
constexpr double kMarkRadius = 0.15;
constexpr double kSmallestMark = 4.0;
// A ring around a problem spot, in world units: wider than the ball, so the ball's path shows inside it.
constexpr double kSpotRadius = 0.25;
// The scale bar is the longest 1, 2 or 5 times a power of ten that fits in
// this fraction of the picture's width, with ticks at its ends.
constexpr double kScaleFraction = 0.25;
// Largest first, so that the first step that fits gives the longest bar.
constexpr double kScaleSteps[] = {5.0, 2.0, 1.0};
constexpr double kDecade = 10.0;
constexpr double kScaleLine = 2.0;
// Shares of the margin: how far a tick reaches to each side of the bar, and below it the size of
// the text.
constexpr double kTickFraction = 0.15;
constexpr double kTextFraction = 0.35;
constexpr double kTextGap = 6.0;
constexpr const char* kSvgSuffix = ".svg";

// Lets a unique_ptr release the surface on every way out of render.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
// A context holds a reference to its surface, so the surface is freed only when both are gone.
struct ContextDeleter {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

void setColour(cairo_t* cairo, const Color& colour)
{
    cairo_set_source_rgb(cairo, colour.getRed(), colour.getGreen(), colour.getBlue());
}

// Cairo's write callback. The closure must be the AtomicFile that render passes in, as the cast
// cannot check it; a failed write becomes a status that cairo hands back to render.
cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length)
{
    return static_cast<AtomicFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool isSvg(const std::filesystem::path& out)
{
    std::string extension = out.extension().string();
    // ".SVG" counts as well. tolower is defined only for unsigned char values and EOF, hence the
    // parameter type.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == kSvgSuffix;
}

// With 50 pixels per unit and a width of 800, fits is 0.25 * 800 / 50 = 4 units and the decade 1.
// 5 is too long, so the result is 2 units, a bar of 100 pixels.
double scaleBarUnits(double pixelsPerUnit, int width)
{
    const double fits = kScaleFraction * width / pixelsPerUnit;
    // The power of ten at or below fits: 30 gives 10, 0.3 gives 0.1. The logarithm needs fits to
    // be above zero.
    const double decade = std::pow(kDecade, std::floor(std::log10(fits)));
    for (const double step : kScaleSteps) {
        if (step * decade <= fits) {
            return step * decade;
        }
    }
    // The decade is by its making no longer than fits, so step 1 has normally returned already;
    // only rounding in the logarithm or the power leads here.
    return decade;
}

std::string unitsText(double units)
{
    char text[48];
    std::snprintf(text, sizeof text, "%g %s", units, units == 1.0 ? "unit" : "units");
    return text;
}

}

CoursePicture::CoursePicture(const std::vector<Polygon*>& faces, const Triple& start, const Triple& cup, int size)
    : m_faces(faces), m_start(start), m_cup(cup), m_view(faces, start, cup, size)
{
}

// The numbers index the faces given to the constructor and must lie within them, as
// drawRedOutlines uses them directly. A face marked twice is outlined once.
void CoursePicture::markFaces(const std::set<int>& faces)
{
    m_markedFaces.insert(faces.begin(), faces.end());
}

void CoursePicture::markSpots(const std::vector<Triple>& spots)
{
    m_spots.insert(m_spots.end(), spots.begin(), spots.end());
}

void CoursePicture::addPath(const std::vector<Triple>& path)
{
    m_paths.push_back(path);
}

// Joins the marked faces with those that look down, worked out afresh on each call and without
// changing the marks.
std::set<int> CoursePicture::getRedFaces() const
{
    std::set<int> red = m_markedFaces;
    for (int i = 0; i < static_cast<int>(m_faces.size()); ++i) {
        if (CourseSurvey::looksDown(*m_faces[static_cast<std::size_t>(i)])) {
            red.insert(i);
        }
    }
    return red;
}

void CoursePicture::write(const std::filesystem::path& out) const
{
    AtomicFile file(out.string());
    if (!file.isOpen()) {
        throw CourseProblem(OutputFile::cannotBeWritten(out.string(), file.getReason()));
    }
    const cairo_status_t status = render(file, isSvg(out));
    // Cairo and fontconfig keep the fonts of the scale bar and their settings
    // for the life of the process; with no picture left they go, and leak
    // checkers see nothing behind.
    cairo_debug_reset_static_data();
    // Must follow cairo's reset, because until then cairo's cached fonts still hold fontconfig
    // objects.
    FcFini();
    // commit is reached only after a successful render, so a half-drawn picture is not committed.
    if (status != CAIRO_STATUS_SUCCESS || !file.commit()) {
        // A failed write has its system reason; cairo's own failures only their name.
        const std::string reason = file.getReason().empty() ? cairo_status_to_string(status) : file.getReason();
        throw CourseProblem(OutputFile::cannotBeWritten(out.string(), reason));
    }
}

// Both formats reach the file through writeChunk. An SVG surface writes to it by itself, up to its
// finish; a PNG is drawn in memory and encoded in the last step.
cairo_status_t CoursePicture::render(AtomicFile& file, bool svg) const
{
    const Surface surface(svg ? cairo_svg_surface_create_for_stream(writeChunk, &file, m_view.getWidth(),
                                                                    m_view.getHeight())
                              : cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_view.getWidth(),
                                                           m_view.getHeight()));
    {
        // The inner block ends the context before the surface is finished or encoded.
        const Context cairo(cairo_create(surface.get()));
        draw(cairo.get());
    }
    if (svg) {
        // Finishing writes out the rest of the SVG, so the status is read only afterwards; a
        // failure in that last part would otherwise go unseen.
        cairo_surface_finish(surface.get());
        return cairo_surface_status(surface.get());
    }
    return cairo_surface_write_to_png_stream(surface.get(), writeChunk, &file);
}

void CoursePicture::draw(cairo_t* cairo) const
{
    setColour(cairo, kBackground);
    cairo_paint(cairo);
    // Round joins keep the sharp corners of thin faces from growing long spikes.
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    drawFaces(cairo);
    drawRedOutlines(cairo);
    drawPaths(cairo);
    drawMarks(cairo);
    drawSpots(cairo);
    drawScaleBar(cairo);
}

// Leaves the closed outline as cairo's current path, for the caller to fill or stroke. The face
// needs at least one corner.
void CoursePicture::traceFace(cairo_t* cairo, const Polygon& face) const
{
    const Polygon::Corners& corners = face.getVertices();
    const PicturePoint first = m_view.toPicture(corners.front());
    cairo_move_to(cairo, first.x, first.y);
    for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner) {
        const PicturePoint point = m_view.toPicture(*corner);
        cairo_line_to(cairo, point.x, point.y);
    }
    // Closing adds the last edge and joins it to the first, where a plain line back would end in
    // two caps.
    cairo_close_path(cairo);
}

void CoursePicture::drawFaces(cairo_t* cairo) const
{
    // Indexes are sorted instead of the faces, whose own order gives the face numbers their
    // meaning.
    std::vector<std::size_t> order(m_faces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto height = [this](std::size_t i) { return m_faces[i]->getCentroid().getY(); };
    // Higher faces cover lower ones; of equal height, later ones in the file cover earlier.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return height(a) < height(b); });
    // front and back below need at least one face.
    if (order.empty()) {
        return;
    }
    const float lowest = height(order.front());
    const float highest = height(order.back());
    cairo_set_line_width(cairo, kFaceLine);
    for (const std::size_t i : order) {
        const Polygon& face = *m_faces[i];
        // A face that looks down shows its back from above, which the game draws as an outline only.
        if (CourseSurvey::looksDown(face)) {
            // getRedFaces includes such a face, so drawRedOutlines still shows it.
            continue;
        }
        // With all faces at one height there is no range to divide by, and they keep their full
        // colour.
        const double share = highest > lowest ? (height(i) - lowest) / (highest - lowest) : 1.0;
        // A face halfway up gets 0.6 + 0.4 * 0.5 = 0.8 of its colour.
        const double shade = kLowestShade + (1.0 - kLowestShade) * share;
        const Color colour = face.getColor();
        cairo_set_source_rgb(cairo, colour.getRed() * shade, colour.getGreen() * shade, colour.getBlue() * shade);
        traceFace(cairo, face);
        // Keeps the path for the stroke that follows, which then clears it.
        cairo_fill_preserve(cairo);
        cairo_stroke(cairo);
    }
}

void CoursePicture::drawRedOutlines(cairo_t* cairo) const
{
    setColour(cairo, kProblemRed);
    cairo_set_line_width(cairo, kRedLine);
    for (const int i : getRedFaces()) {
        traceFace(cairo, *m_faces[static_cast<std::size_t>(i)]);
        cairo_stroke(cairo);
    }
}

void CoursePicture::drawPaths(cairo_t* cairo) const
{
    cairo_set_line_width(cairo, kPathLine);
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        const std::vector<Triple>& path = m_paths[i];
        // An empty path still takes up its number, so the colours of later paths do not shift.
        if (path.empty()) {
            continue;
        }
        setColour(cairo, kPathColours[i % std::size(kPathColours)]);
        const PicturePoint first = m_view.toPicture(path.front());
        cairo_move_to(cairo, first.x, first.y);
        // Visits the first point again, which gives a path of one point a line of no length; the
        // round caps set in draw show it as a dot.
        for (const Triple& centre : path) {
            const PicturePoint point = m_view.toPicture(centre);
            cairo_line_to(cairo, point.x, point.y);
        }
        cairo_stroke(cairo);
    }
}

void CoursePicture::drawMarks(cairo_t* cairo) const
{
    // At 100 pixels per unit the radius is 15 pixels; at 10 it would be 1.5 and is raised to 4.
    const double radius = std::max(kSmallestMark, kMarkRadius * m_view.getPixelsPerUnit());
    cairo_set_line_width(cairo, kMarkRimLine);
    // The cup comes first, so the start covers it where the two overlap.
    const std::pair<Triple, Color> marks[] = {{m_cup, kCupColour}, {m_start, kStartColour}};
    for (const auto& [where, colour] : marks) {
        const PicturePoint centre = m_view.toPicture(where);
        // Starts without a current point, from which cairo_arc would otherwise draw a line to the
        // circle.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, centre.x, centre.y, radius, 0.0, Angles::kFullTurn);
        setColour(cairo, colour);
        cairo_fill_preserve(cairo);
        setColour(cairo, kMarkRim);
        cairo_stroke(cairo);
    }
}

// Comes after the marks, so a ring at the start or the cup is not covered by them.
void CoursePicture::drawSpots(cairo_t* cairo) const
{
    const double radius = std::max(kSmallestMark, kSpotRadius * m_view.getPixelsPerUnit());
    setColour(cairo, kProblemRed);
    cairo_set_line_width(cairo, kRedLine);
    for (const Triple& spot : m_spots) {
        const PicturePoint centre = m_view.toPicture(spot);
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, centre.x, centre.y, radius, 0.0, Angles::kFullTurn);
        cairo_stroke(cairo);
    }
}

void CoursePicture::drawScaleBar(cairo_t* cairo) const
{
    const double units = scaleBarUnits(m_view.getPixelsPerUnit(), m_view.getWidth());
    const double length = units * m_view.getPixelsPerUnit();
    const double margin = m_view.getMargin();
    const double left = margin;
    // Picture heights grow downwards, so this is half a margin above the bottom edge.
    const double y = m_view.getHeight() - margin / 2.0;
    const double tick = kTickFraction * margin;
    setColour(cairo, kScaleColour);
    cairo_set_line_width(cairo, kScaleLine);
    // The two ticks and the bar are separate pieces of one path, drawn by a single stroke.
    cairo_move_to(cairo, left, y - tick);
    cairo_line_to(cairo, left, y + tick);
    cairo_move_to(cairo, left, y);
    cairo_line_to(cairo, left + length, y);
    cairo_move_to(cairo, left + length, y - tick);
    cairo_line_to(cairo, left + length, y + tick);
    cairo_stroke(cairo);
    cairo_select_font_face(cairo, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, kTextFraction * margin);
    // Cairo places text by its baseline, so it is moved down by half its size to stand about level
    // with the bar.
    cairo_move_to(cairo, left + length + kTextGap, y + kTextFraction * margin / 2.0);
    cairo_show_text(cairo, unitsText(units).c_str());
}
