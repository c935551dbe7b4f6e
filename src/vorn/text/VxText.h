#pragma once
// A sprite that shows a text. It keeps a platform text field that is never on
// the display list: the field lays the text out and is drawn, border passes
// first, into the sprite's own cached bitmap, which then draws like any other
// sprite graphic.
//
// Setters only record the change and mark the sprite dirty; the next draw
// renders once. The sprite owns its field, its formats and its shadow point,
// and every range given to addFormat; it does not own its filters. Its bitmap
// keeps one cache key ("text", "text0", ...) for the sprite's whole life and
// leaves the cache when no sprite uses it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapFilter.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/text/VxTextFormat.h"

namespace vorn::text {

class VxText : public VxSprite {
  VORN_CLASS()
 public:
  using TextField = platform::text::TextField;
  using TextFormat = platform::text::TextFormat;
  using BitmapFilter = platform::display::BitmapFilter;

  // How far, in multiples of the border size, the text moves back after the
  // shadow passes; (1, 1) puts it where the passes began.
  runtime::Ref<math::VxPoint> shadowOffset;

  // A field width of 0 or less sizes the field to its text, without wrapping.
  void init(double x = 0, double y = 0, double fieldWidth = 0, const std::string& text = "", double size = 8,
            bool embeddedFont = true);

  void destroy() override;
  // Only the alpha: the colour is part of the rendered text.
  void updateColorTransform() override;
  // Renders the text when it has a field; with runOnCpp the frame pixels follow.
  void calcFrame(bool runOnCpp = false) override;
  void updateFrameData() override;
  // Colours the text itself; the drawn quad is never tinted.
  uint32_t set_color(uint32_t value) override;
  // A text bitmap leaves the cache as soon as no sprite uses it.
  runtime::Ref<CachedGraphics> set_cachedGraphics(const runtime::Ref<CachedGraphics>& value) override;

  // Takes ownership of the range; ranges stay sorted by start.
  virtual void addFormat(const runtime::Ref<VxTextFormat>& format, int32_t start = -1, int32_t end = -1);
  // Moves the last range into its place (the order holds again at the next
  // addFormat); the range is not destroyed.
  virtual void removeFormat(const runtime::Ref<VxTextFormat>& format);
  virtual void clearFormats();
  virtual runtime::Ref<VxText> setFormat(const std::optional<std::string>& font = std::nullopt, double size = 8,
                                         uint32_t color = 0xFFFFFF,
                                         const std::optional<std::string>& alignment = std::nullopt,
                                         runtime::Ref<VxTextBorderStyle> borderStyle = nullptr,
                                         uint32_t borderColor = 0, bool embedded = true);
  virtual void setBorderStyle(const runtime::Ref<VxTextBorderStyle>& style, uint32_t color = 0, double size = 1,
                              double quality = 1);
  // The increments replace the earlier ones; they make room for what filters draw.
  virtual void addFilter(const runtime::Ref<BitmapFilter>& filter, int32_t widthInc = 0, int32_t heightInc = 0);
  virtual void removeFilter(const runtime::Ref<BitmapFilter>& filter);
  virtual void clearFilters();
  // The default colour (or the border colour) and the ranges, through `formatAdjusted`.
  virtual void applyFormats(TextFormat& formatAdjusted, bool useBorderColor = false);
  virtual double set_fieldWidth(double value);
  virtual double get_fieldWidth();
  virtual bool set_autoSize(bool value);
  virtual bool get_autoSize();
  virtual std::string get_text();
  virtual std::string set_text(const std::string& value);
  virtual double get_size();
  virtual double set_size(double value);
  virtual std::string get_font();
  // An unset font selects the default font; a font asset's id gives its name.
  virtual std::string set_font(const std::optional<std::string>& value);
  virtual bool get_embedded();
  virtual std::string get_systemFont();
  virtual std::string set_systemFont(const std::string& value);
  virtual bool get_bold();
  virtual bool set_bold(bool value);
  virtual bool get_italic();
  virtual bool set_italic(bool value);
  virtual bool get_wordWrap();
  virtual bool set_wordWrap(bool value);
  // Empty while the default format has no alignment.
  virtual std::string get_alignment();
  // An unknown text stores no alignment.
  virtual std::optional<std::string> set_alignment(const std::optional<std::string>& value);
  virtual runtime::Ref<VxTextBorderStyle> set_borderStyle(const runtime::Ref<VxTextBorderStyle>& value);
  virtual uint32_t set_borderColor(uint32_t value);
  virtual double set_borderSize(double value);
  virtual double set_borderQuality(double value);
  virtual runtime::Ref<TextField> get_textField();
  // Sizes the bitmap to the laid-out text, or clears it when the size holds.
  virtual void regenGraphics();
  virtual TextFormat dtfCopy();
  // One of the four platform alignments, or none for any other text.
  virtual std::optional<std::string> convertTextAlignmentFromString(const std::optional<std::string>& alignment);
  virtual void updateFormat(const TextFormat& format);

  runtime::Ref<VxTextBorderStyle> get_borderStyle() const { return borderStyle; }
  uint32_t get_borderColor() const { return borderColor; }
  double get_borderSize() const { return borderSize; }
  double get_borderQuality() const { return borderQuality; }

 private:
  // The field takes the default format, and the whole text with it.
  void refreshDefaultFormat();
  // Refreshes the default format and marks the sprite dirty.
  void defaultFormatChanged();
  // Bold and italic: a value equal to the one set changes nothing.
  bool setFlag(std::optional<bool> TextFormat::*flag, bool value);
  void drawText();
  int32_t textLength() const;

  runtime::Ref<VxTextBorderStyle> borderStyle;
  uint32_t borderColor = 0;  // 24-bit
  double borderSize = 1;
  double borderQuality = 1;  // 0 .. 1: the share of borderSize drawn as separate passes
  runtime::Ref<TextField> _textField;
  TextFormat _defaultFormat;
  TextFormat _formatAdjusted;  // scratch, overwritten by every render
  std::vector<runtime::Ref<VxTextFormat>> _formats;
  std::vector<runtime::Ref<BitmapFilter>> _filters;
  int32_t _widthInc = 0;
  int32_t _heightInc = 0;
  std::string _font;
};

}  // namespace vorn::text
