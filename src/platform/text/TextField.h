#pragma once
// A box of laid-out text on the display list.
//
// Every byte of the text has its own complete format. Layout is computed when
// a layout value is read or the field is drawn after a change. There is no
// text input: multiline and selectable are only stored.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform::text {

class TextField : public display::DisplayObject {
 public:
  void init();

  const std::string& get_text() const { return text_; }
  void set_text(const std::string& text);
  int32_t get_length() const { return static_cast<int32_t>(text_.size()); }

  void set_width(double value) override;
  void set_height(double value) override;
  double boxWidth() const { return width_; }
  double boxHeight() const { return height_; }

  bool get_multiline() const { return multiline_; }
  void set_multiline(bool v) { multiline_ = v; }
  bool get_wordWrap() const { return wordWrap_; }
  void set_wordWrap(bool v);
  bool get_selectable() const { return selectable_; }
  void set_selectable(bool v) { selectable_ = v; }
  bool get_embedFonts() const { return embedFonts_; }
  void set_embedFonts(bool v) { embedFonts_ = v; }
  TextFieldAutoSize get_autoSize() const { return autoSize_; }
  void set_autoSize(TextFieldAutoSize v);

  TextFormat get_defaultTextFormat() const { return defaultFormat_; }
  // Overlays the set fields of `format` on the default format.
  void set_defaultTextFormat(const TextFormat& format);
  void setTextFormat(const TextFormat& format, int32_t beginIndex = -1, int32_t endIndex = -1);
  TextFormat getTextFormat(int32_t beginIndex = -1, int32_t endIndex = -1) const;
  int32_t get_textColor() const { return defaultFormat_.color.value_or(0); }
  void set_textColor(int32_t rgb);

  double get_textWidth();
  double get_textHeight();
  int32_t get_numLines();

  const std::vector<Ref<display::BitmapFilter>>& get_filters() const { return filters_; }
  void set_filters(const std::vector<Ref<display::BitmapFilter>>& f) { filters_ = f; }

  // The current layout (computed first when something changed).
  const TextLayout& layout();

  void renderContent(display::RenderPass& pass) override;
  std::optional<geom::Rectangle> contentBounds() override;

 private:
  void changed() { dirty_ = true; }
  void range(int32_t begin, int32_t end, size_t& from, size_t& to) const;

  std::string text_;
  std::vector<TextFormat> formats_;  // one per byte of the text; any further ones are spare
  TextFormat defaultFormat_ = TextFormat::defaults();
  double width_ = 100, height_ = 100;
  bool multiline_ = false, wordWrap_ = false, selectable_ = true, embedFonts_ = false;
  TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
  std::vector<Ref<display::BitmapFilter>> filters_;
  TextLayout layout_;
  bool dirty_ = true;
};

}  // namespace platform::text
