/*
 * Breaks a text into positioned lines of measured characters and draws them. Computing decodes the
 * bytes, splits them into paragraphs, wraps each paragraph into lines and then stacks the lines
 * from the top. Drawing only reads the characters and lines left by the last computation, so that
 * must come first. Face, size and colour belong to each character, while margins, indent, leading
 * and alignment come from one format per paragraph.
 */
#include "platform/text/TextLayout.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "platform/text/FontFace.h"

namespace platform::text {

namespace {

// Decodes UTF-8; an invalid byte becomes U+FFFD on its own.
void decodeUtf8(const std::string& s, std::vector<std::pair<uint32_t, size_t>>& out) {
  size_t i = 0;
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  while (i < s.size()) {
    unsigned char c = b[i];
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    // The bounds test comes first, so a sequence cut off at the end of the text is not read past
    // it.
    auto cont = [&](size_t k) { return i + k < s.size() && (b[i + k] & 0xC0) == 0x80; };
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && c >= 0xC2 && cont(1)) {
      // For example, C3 A9 gives (3 << 6) | 0x29 = 0xE9. Lead bytes C0 and C1 are refused because
      // they could only encode values below 0x80 in overlong form.
      cp = ((c & 0x1Fu) << 6) | (b[i + 1] & 0x3Fu);
      len = 2;
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      uint32_t v = ((c & 0x0Fu) << 12) | ((b[i + 1] & 0x3Fu) << 6) | (b[i + 2] & 0x3Fu);
      // Overlong forms and surrogates fail here with len still 1, so each of their three bytes
      // comes out as its own U+FFFD.
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
        cp = v;
        len = 3;
      }
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      uint32_t v = ((c & 0x07u) << 18) | ((b[i + 1] & 0x3Fu) << 12) | ((b[i + 2] & 0x3Fu) << 6) | (b[i + 3] & 0x3Fu);
      if (v >= 0x10000 && v <= 0x10FFFF) {
        cp = v;
        len = 4;
      }
    }
    out.push_back({cp, i});
    i += len;
  }
}

// Unset, infinite and NaN values count as 0, which keeps them out of the line positions.
double num(const std::optional<double>& v) { return v && std::isfinite(*v) ? *v : 0; }

const std::string& fontName(const TextFormat& f) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  return f.font ? *f.font : none;
}

}  // namespace

TextLayout::Char TextLayout::describe(uint32_t codepoint, size_t byte, const TextFormat& f) const {
  Char c;
  c.codepoint = codepoint;
  c.byte = byte;
  c.face = Font::resolve(fontName(f));
  c.pixels = FontFace::pixelSize(f.size.value_or(12));
  c.bold = f.bold.value_or(false);
  c.underline = f.underline.value_or(false);
  c.rgb = static_cast<uint32_t>(f.color.value_or(0)) & 0xFFFFFF;
  c.space = codepoint == ' ' || codepoint == '\t';
  // Without a face all measures stay 0, and drawing skips the character.
  if (c.face) {
    LineMetrics m = c.face->metrics(c.pixels);
    c.ascent = m.ascent;
    c.descent = m.descent;
    c.gap = m.gap;
    // Tab counts as a space.
    c.glyph = c.face->glyphIndex(codepoint == '\t' ? ' ' : codepoint);
    c.advance = c.face->advance(c.glyph, c.pixels);
  }
  return c;
}

void TextLayout::addLine(size_t begin, size_t end, const TextFormat& para, bool firstOfParagraph, double width) {
  Line line;
  line.begin = begin;
  line.end = end;
  size_t last = end;
  while (last > begin && chars_[last - 1].space) --last;
  for (size_t i = begin; i < last; ++i) line.width += chars_[i].advance + (chars_[i].bold ? 1 : 0);
  int32_t maxGap = 0;
  // An empty line has no characters to measure, so it takes the height of a space in the
  // paragraph's format.
  if (begin == end) {
    TextLayout::Char probe = describe(' ', 0, para);
    line.ascent = probe.ascent;
    line.descent = probe.descent;
    maxGap = probe.gap;
  }
  for (size_t i = begin; i < end; ++i) {
    if (chars_[i].ascent > line.ascent) line.ascent = chars_[i].ascent;
    if (chars_[i].descent > line.descent) line.descent = chars_[i].descent;
    if (chars_[i].gap > maxGap) maxGap = chars_[i].gap;
  }
  line.gap = maxGap + static_cast<int32_t>(num(para.leading));
  double available = width - 4 - num(para.leftMargin) - num(para.rightMargin) - (firstOfParagraph ? num(para.indent) : 0);
  double slack = available - line.width;
  // With width 100, no margins or indent and a 40-pixel line, slack is 56: centring shifts by 28,
  // right alignment by 56. A line wider than the room has negative slack and starts further left.
  double shift = para.align == "center" ? std::floor(slack / 2) : para.align == "right" ? slack : 0;
  line.x = 2 + num(para.leftMargin) + (firstOfParagraph ? num(para.indent) : 0) + shift;
  lines_.push_back(line);
}

void TextLayout::compute(const std::string& text, const std::vector<TextFormat>& formats,
                         const TextFormat& defaultFormat, double width, bool wordWrap) {
  chars_.clear();
  lines_.clear();
  textWidth_ = textHeight_ = 0;

  // The scratch lists keep their storage from one layout to the next.
  std::vector<std::pair<uint32_t, size_t>>& cps = codepoints_;
  cps.clear();
  decodeUtf8(text, cps);
  auto formatAt = [&](size_t byte) -> const TextFormat& {
    return byte < text.size() && byte < formats.size() ? formats[byte] : defaultFormat;
  };

  // Paragraphs: character ranges between breaks, each with the format that rules it.
  std::vector<Para>& paras = paras_;
  paras.clear();
  size_t start = 0;
  const TextFormat* current = &defaultFormat;
  for (size_t i = 0; i < cps.size(); ++i) {
    uint32_t cp = cps[i].first;
    if (cp == '\r' || cp == '\n') {
      // The first character's format rules the paragraph. An empty one uses the format of the
      // break before it, or the default format at the start of the text.
      const TextFormat* own = start < chars_.size() ? &formatAt(chars_[start].byte) : current;
      paras.push_back({start, chars_.size(), own});
      // An empty paragraph after this break takes the break's format.
      current = &formatAt(cps[i].second);
      // CR followed by LF is one break, so the LF is skipped.
      if (cp == '\r' && i + 1 < cps.size() && cps[i + 1].first == '\n') ++i;
      start = chars_.size();
      continue;
    }
    chars_.push_back(describe(cp, cps[i].second, formatAt(cps[i].second)));
  }
  // Runs even when nothing follows the last break, so empty text has one line and text ending in a
  // break has an empty last line.
  paras.push_back({start, chars_.size(), start < chars_.size() ? &formatAt(chars_[start].byte) : current});

  for (const Para& p : paras) {
    const TextFormat& format = *p.format;
    double available0 = width - 4 - num(format.leftMargin) - num(format.rightMargin);
    if (!wordWrap || p.begin == p.end) {
      addLine(p.begin, p.end, format, true, width);
      continue;
    }
    bool first = true;
    size_t lineStart = p.begin;
    size_t i = p.begin;
    // Trailing spaces are left out, so the spaces after a word may hang over the edge without
    // pushing the word to the next line.
    auto widthOf = [&](size_t b, size_t e) {
      while (e > b && chars_[e - 1].space) --e;
      double w = 0;
      for (size_t k = b; k < e; ++k) w += chars_[k].advance + (chars_[k].bold ? 1 : 0);
      return w;
    };
    while (i < p.end) {
      // The next word with the spaces after it.
      size_t wordEnd = i;
      while (wordEnd < p.end && !chars_[wordEnd].space) ++wordEnd;
      while (wordEnd < p.end && chars_[wordEnd].space) ++wordEnd;
      double available = available0 - (first ? num(format.indent) : 0);
      if (widthOf(lineStart, wordEnd) <= available) {
        i = wordEnd;
        continue;
      }
      // Earlier words already fill this line. It is closed before the current word, which is then
      // tried again at the start of a new line with i equal to lineStart.
      if (lineStart < i) {
        addLine(lineStart, i, format, first, width);
        first = false;
        lineStart = i;
        continue;
      }
      // A word wider than the line on its own breaks between characters.
      size_t k = i + 1;
      while (k < wordEnd && widthOf(lineStart, k + 1) <= available) ++k;
      if (k < wordEnd && chars_[k].space) {
        // The rest is only spaces: they stay on this line.
        k = wordEnd;
      }
      // k is at least i + 1, so a line takes one character even when none fits, and the loop moves
      // on. With 20 pixels available, a word of five 8-pixel characters splits into 2, 2 and 1.
      addLine(lineStart, k, format, first, width);
      first = false;
      lineStart = i = k;
    }
    // Adds what still fitted when the words ran out; nothing is left when a broken word ended
    // exactly at the paragraph's end.
    if (lineStart < p.end || first) addLine(lineStart, p.end, format, first, width);
  }

  double top = 2;
  for (size_t i = 0; i < lines_.size(); ++i) {
    Line& l = lines_[i];
    l.top = top;
    top += l.ascent + l.descent + l.gap;
    if (l.width > textWidth_) textWidth_ = l.width;
    // The last line's gap is not counted: two lines of ascent 12, descent 3 and gap 2 measure 15 +
    // 2 + 15 = 32.
    textHeight_ += l.ascent + l.descent + (i + 1 < lines_.size() ? l.gap : 0);
  }
  // Empty text keeps its one line for the line count but measures 0 by 0.
  if (chars_.empty() && lines_.size() == 1) textWidth_ = textHeight_ = 0;
}

void TextLayout::drawGlyphs(const display::Surface& target, const display::Clip& clip, double dx, double dy,
                            const display::Paint& paint) const {
  for (const Line& line : lines_) {
    double pen = line.x;
    double baseline = line.top + line.ascent;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Char& c = chars_[i];
      if (!c.face) continue;
      // Glyph bitmaps are white, so these factors from 0 to 1 give them the character's colour,
      // and one cached glyph serves every colour.
      double r = ((c.rgb >> 16) & 0xFF) / 255.0, g = ((c.rgb >> 8) & 0xFF) / 255.0, b = (c.rgb & 0xFF) / 255.0;
      const Glyph& glyph = c.face->glyph(c.glyph, c.pixels);
      if (glyph.bitmap) {
        const auto& bm = *glyph.bitmap;
        geom::Rectangle src{0, 0, static_cast<double>(bm.get_width()), static_cast<double>(bm.get_height())};
        // Bold is the same glyph drawn a second time, one pixel to the right.
        for (int pass = 0; pass < (c.bold ? 2 : 1); ++pass) {
          geom::Matrix m(1, 0, 0, 1, dx + pen + glyph.left + pass, dy + baseline - glyph.top);
          display::Rasterizer::drawQuad(target, clip, bm, src, m, false, r, g, b, 1, paint);
        }
      }
      if (c.underline) {
        // Integer division, with at least one pixel: size 12 gives 1 and size 24 gives 3.
        double thick = c.pixels / 8 > 1 ? c.pixels / 8 : 1;
        double x0 = dx + pen, y0 = dy + baseline + 1;
        std::vector<std::vector<geom::Point>> rect{{{x0, y0}, {x0 + c.advance, y0}, {x0 + c.advance, y0 + thick}, {x0, y0 + thick}}};
        display::Fill fill;
        fill.rgb = c.rgb;
        display::Rasterizer::fillContours(target, clip, rect, fill, paint);
      }
      pen += c.advance;
    }
  }
}

void TextLayout::draw(const display::Surface& target, const display::Clip& clip, const geom::Matrix& m,
                      const display::Paint& paint, bool smoothing, double fieldWidth, double fieldHeight) const {
  if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
    // Rounding the offset keeps the one-bit glyphs on whole pixels.
    drawGlyphs(target, clip, std::floor(m.tx + 0.5), std::floor(m.ty + 0.5), paint);
    return;
  }
  // Render at the text's own size, then draw that through the matrix.
  double w = fieldWidth > textWidth_ + 4 ? fieldWidth : textWidth_ + 4;
  // The buffer also covers text that runs past the box on the right or at the bottom, so it is not
  // cut off there.
  double h = fieldHeight > textHeight_ + 4 ? fieldHeight : textHeight_ + 4;
  int32_t iw = static_cast<int32_t>(std::ceil(w)), ih = static_cast<int32_t>(std::ceil(h));
  // Limits only this path: a field larger than 4096 pixels either way is still drawn under a pure
  // translation.
  if (iw < 1 || ih < 1 || iw > 4096 || ih > 4096) return;
  auto buffer = make<display::BitmapData>(iw, ih, true, 0x00000000);
  display::Surface s{buffer->data(), iw, ih, false};
  // Uses a plain Paint, since the caller's is applied when the buffer is drawn below and would
  // otherwise take effect twice.
  drawGlyphs(s, display::Clip::of(s), 0, 0, display::Paint{});
  buffer->touch();
  display::Rasterizer::drawQuad(target, clip, *buffer, geom::Rectangle{0, 0, static_cast<double>(iw), static_cast<double>(ih)},
                                m, smoothing, 1, 1, 1, 1, paint);
}

}  // namespace platform::text
