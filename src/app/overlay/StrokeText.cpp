#include "app/overlay/StrokeText.h"

#include <algorithm>

#include <GL/freeglut.h>

#include "app/overlay/TextLayout.h"

namespace {
void* const kFont = GLUT_STROKE_MONO_ROMAN;
// The font's units: a character's advance, and a line from the lowest descender to the highest capital.
constexpr double kFontAdvance = 104.76;
constexpr double kFontLine = 152.38;
constexpr double kFontDescender = 33.33;
// The glyphs fill this much of a line, centred, so that thick strokes stay within it.
constexpr double kGlyphsPerLine = 0.85;
// Strokes are this fraction of the line height wide, at least a pixel.
constexpr double kStrokeWidthPerLine = 0.09;
constexpr float kThinnestStroke = 1.0f;
constexpr float kShadowGrey = 0.0f;
constexpr float kPanelGrey = 0.0f;
constexpr float kPanelOpacity = 0.7f;

void strokeString(const std::string& text, double x, double y, double lineHeight)
{
    // The advance scaled to the layout's character width, the height to its line.
    const double height = lineHeight * kGlyphsPerLine / kFontLine;
    const double width = lineHeight * TextLayout::kCharacterWidthPerLine / kFontAdvance;
    glPushMatrix();
    glTranslated(x, y, 0.0);
    glScaled(width, height, 1.0);
    glutStrokeString(kFont, reinterpret_cast<const unsigned char*>(text.c_str()));
    glPopMatrix();
}
} // namespace

void StrokeText::write(const std::string& text, double x, double y, double lineHeight, const Colour& colour)
{
    const float lineWidth = std::max(kThinnestStroke, static_cast<float>(lineHeight * kStrokeWidthPerLine));
    const double shadow = lineWidth;
    glLineWidth(lineWidth);
    glColor3f(kShadowGrey, kShadowGrey, kShadowGrey);
    strokeString(text, x + shadow, y - shadow, lineHeight);
    glColor3f(colour.red, colour.green, colour.blue);
    strokeString(text, x, y, lineHeight);
    glLineWidth(1.0f);
}

void StrokeText::writeLine(const std::string& text, const TextBox& box, std::size_t index, double lineHeight,
                           const Colour& colour)
{
    if (lineHeight <= 0.0) {
        return;
    }
    const double descender = lineHeight * kGlyphsPerLine * kFontDescender / kFontLine;
    const double margin = lineHeight * (1.0 - kGlyphsPerLine) / 2;
    const double bottom = box.top() - static_cast<double>(index + 1) * lineHeight + margin;
    write(text, box.left + lineHeight * TextLayout::kPaddingPerLine, bottom + descender, lineHeight, colour);
}

void StrokeText::writeLines(const std::vector<std::string>& lines, const TextBox& box, double lineHeight,
                            const Colour& colour)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        writeLine(lines[i], box, i, lineHeight, colour);
    }
}

void StrokeText::shade(const TextBox& box)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(kPanelGrey, kPanelGrey, kPanelGrey, kPanelOpacity);
    glRecti(box.left, box.bottom, box.right(), box.top());
    glDisable(GL_BLEND);
}
