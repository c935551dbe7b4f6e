#pragma once
// Lays out a text field's characters into lines and draws them (internal).
//
// The gutter is 2 pixels on every side. Widths are sums of the font's
// advances (+1 per bold character); lines break at line breaks and, with word
// wrap, greedily after spaces. Identical in every backend.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Rasterizer.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextFormat.h"

namespace platform::text {

class FontFace;

class TextLayout {
 public:
  struct Char {
    uint32_t codepoint = 0;
    size_t byte = 0;  // index of its first byte (its format)
    FontFace* face = nullptr;
    int32_t pixels = 1;
    uint32_t glyph = 0;
    int32_t advance = 0;  // font advance, without the bold pixel
    bool bold = false, underline = false;
    uint32_t rgb = 0;
    int32_t ascent = 0, descent = 0, gap = 0;
    bool space = false;  // space or tab: a break opportunity
  };
  struct Line {
    size_t begin = 0, end = 0;  // characters [begin, end)
    double width = 0;           // trailing spaces excluded
    int32_t ascent = 0, descent = 0, gap = 0;
    double x = 0, top = 0;
  };

  // `formats` holds one complete format per byte of `text` (further ones are
  // not read).
  void compute(const std::string& text, const std::vector<TextFormat>& formats, const TextFormat& defaultFormat,
               double width, bool wordWrap);

  double textWidth() const { return textWidth_; }
  double textHeight() const { return textHeight_; }
  int32_t numLines() const { return static_cast<int32_t>(lines_.size()); }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<Char>& chars() const { return chars_; }

  // Draws the laid-out glyphs through `matrix` (field space to target). A
  // pure translation places glyph pixels at whole pixels; any other matrix
  // draws the text rendered at its own size, sampled nearest or smoothed.
  void draw(const display::Surface& target, const display::Clip& clip, const geom::Matrix& matrix,
            const display::Paint& paint, bool smoothing, double fieldWidth, double fieldHeight) const;

 private:
  void drawGlyphs(const display::Surface& target, const display::Clip& clip, double dx, double dy,
                  const display::Paint& paint) const;
  Char describe(uint32_t codepoint, size_t byte, const TextFormat& f) const;
  void addLine(size_t begin, size_t end, const TextFormat& para, bool firstOfParagraph, double width);

  // A paragraph: characters between line breaks and the format that rules it.
  struct Para {
    size_t begin, end;
    const TextFormat* format;
  };

  std::vector<Char> chars_;
  std::vector<Line> lines_;
  std::vector<std::pair<uint32_t, size_t>> codepoints_;  // (codepoint, first byte), scratch
  std::vector<Para> paras_;                              // scratch
  double textWidth_ = 0, textHeight_ = 0;
};

}  // namespace platform::text
