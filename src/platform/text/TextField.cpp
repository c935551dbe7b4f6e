/*
 * Holds a text with one format per byte and lays it out only when a result is needed. Changing the
 * text, the box or the wrapping marks the layout stale; measuring, drawing and asking for the
 * bounds all go through the same layout step, which recomputes it once. With auto-size on, that
 * step also rewrites the field's height and, without word wrap, its width and x, so the box is
 * current only after it has run.
 */
#include "platform/text/TextField.h"

#include <algorithm>

#include "platform/display/RenderList.h"

namespace platform::text {

void TextField::init() { display::DisplayObject::init(); }

void TextField::set_text(const std::string& text) {
  text_ = text;
  // The formats are kept when the text gets shorter, so a field whose text
  // changes length back and forth copies them into storage it already has;
  // they grow to at least twice their number, so a text that creeps longer
  // (a count gaining digits) does not copy a font name per new byte.
  if (formats_.size() < text_.size()) formats_.resize(std::max(text_.size(), 2 * formats_.size()), defaultFormat_);
  // New text drops the formats set on ranges of the old one. Spare entries may hold old formats,
  // but this fill covers them before they come into use.
  std::fill_n(formats_.begin(), text_.size(), defaultFormat_);
  changed();
}

void TextField::set_width(double value) {
  width_ = value;
  changed();
}

void TextField::set_height(double value) {
  height_ = value;
  changed();
}

void TextField::set_wordWrap(bool v) {
  wordWrap_ = v;
  changed();
}

void TextField::set_autoSize(TextFieldAutoSize v) {
  autoSize_ = v;
  changed();
}

void TextField::set_defaultTextFormat(const TextFormat& format) { defaultFormat_.overlay(format); }

// Turns a caller's byte range into one within the text. A negative begin means the start, a
// negative or too large end means the end: with 5 bytes, (3, -1) gives [3, 5) and (9, 12) gives
// [5, 5). A reversed range stays reversed, which callers treat as empty.
void TextField::range(int32_t begin, int32_t end, size_t& from, size_t& to) const {
  size_t n = text_.size();
  from = begin < 0 ? 0 : static_cast<size_t>(begin);
  to = end < 0 || static_cast<size_t>(end) > n ? n : static_cast<size_t>(end);
  if (from > n) from = n;
}

void TextField::setTextFormat(const TextFormat& format, int32_t beginIndex, int32_t endIndex) {
  size_t from, to;
  range(beginIndex, endIndex, from, to);
  bool differs = false;
  // The overlay stands before the || so that it runs for every byte; the other way round, it would
  // stop after the first change.
  for (size_t i = from; i < to; ++i) differs = formats_[i].overlay(format) || differs;
  if (differs) changed();
}

TextFormat TextField::getTextFormat(int32_t beginIndex, int32_t endIndex) const {
  size_t from, to;
  range(beginIndex, endIndex, from, to);
  if (from >= to) return defaultFormat_;
  TextFormat common = formats_[from];
  for (size_t i = from + 1; i < to; ++i) common.intersect(formats_[i]);
  return common;
}

void TextField::set_textColor(int32_t rgb) {
  TextFormat f;
  f.color = rgb & 0xFFFFFF;
  defaultFormat_.overlay(f);
  for (size_t i = 0; i < text_.size(); ++i) formats_[i].overlay(f);
  changed();
}

const TextLayout& TextField::layout() {
  if (!dirty_) return layout_;
  dirty_ = false;
  layout_.compute(text_, formats_, defaultFormat_, width_, wordWrap_);
  if (autoSize_ != TextFieldAutoSize::NONE) {
    // The 4 is the 2-pixel gutter on both sides.
    height_ = layout_.textHeight() + 4;
    if (!wordWrap_) {
      double margins = defaultFormat_.leftMargin.value_or(0) + defaultFormat_.rightMargin.value_or(0);
      if (!text_.empty()) margins = formats_[0].leftMargin.value_or(0) + formats_[0].rightMargin.value_or(0);
      double newWidth = layout_.textWidth() + 4 + margins;
      double oldWidth = width_;
      width_ = newWidth;
      // Keeps the right edge or the middle in place when the field is unscaled: shrinking from 100
      // to 60 moves x by 40 for RIGHT and by 20 for CENTER.
      if (autoSize_ == TextFieldAutoSize::RIGHT)
        set_x(get_x() + (oldWidth - newWidth));
      else if (autoSize_ == TextFieldAutoSize::CENTER)
        set_x(get_x() + (oldWidth - newWidth) / 2);
      // The lines' alignment depends on the box width.
      layout_.compute(text_, formats_, defaultFormat_, width_, wordWrap_);
    }
  }
  return layout_;
}

double TextField::get_textWidth() { return layout().textWidth(); }
double TextField::get_textHeight() { return layout().textHeight(); }
int32_t TextField::get_numLines() { return layout().numLines(); }

void TextField::renderContent(display::RenderPass& pass) {
  // Must come before width_ and height_ are read below, since auto-size may change them.
  const TextLayout& l = layout();
  display::Clip whole = display::Clip::of(pass.surface);
  l.draw(pass.surface, pass.clip ? *pass.clip : whole, pass.matrix, pass.paint, pass.forceSmooth, width_, height_);
}

std::optional<geom::Rectangle> TextField::contentBounds() {
  layout();
  return geom::Rectangle{0, 0, width_, height_};
}

}  // namespace platform::text
