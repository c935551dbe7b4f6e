/*
 * Draws formatted text into a bitmap that the sprite then shows. The setters change a platform
 * text field and the default format and mark the sprite dirty; nothing is drawn until calcFrame
 * runs. That pass sizes the bitmap through regenGraphics, lays the formats over the text, draws
 * the border copies and finally the text itself, moving one shared matrix between draws. The field
 * exists from init to destroy, and most methods check it, because calls can still arrive after
 * destroy. Added ranges are kept in order of their start, which applyFormats relies on.
 */
#include "vorn/text/VxText.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/assets/AssetType.h"
#include "platform/text/Font.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormatAlign.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "runtime/Sort.h"
#include "vorn/VxG.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/VxArrayUtil.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::text {

using platform::text::TextFieldAutoSize;
using platform::text::TextFormatAlign;
using runtime::Ref;
using runtime::toInt;

void VxText::init(double x_, double y_, double fieldWidth, const std::string& text_, double size_,
                  bool embeddedFont) {
  borderStyle = VxTextBorderStyle::NONE;
  borderColor = 0;
  borderSize = 1;
  borderQuality = 1;
  _widthInc = 0;
  _heightInc = 0;
  VxSprite::init(x_, y_);
  _filters.clear();
  _textField = runtime::make<TextField>();
  _textField->set_selectable(false);
  _textField->set_multiline(true);
  _textField->set_wordWrap(true);
  _defaultFormat = TextFormat();
  _defaultFormat.size = size_;
  _defaultFormat.color = 0xFFFFFF;
  // Needs the field and the default format made above. It also turns embedding on, which is why
  // the caller's embeddedFont is applied only further down.
  set_font(system::VxAssets::FONT_DEFAULT);
  _formatAdjusted = TextFormat();
  _textField->set_defaultTextFormat(_defaultFormat);
  _textField->set_text(text_);
  // A width of 0 or less undoes the word wrap set above and lets the field size itself to the
  // text.
  set_fieldWidth(fieldWidth);
  _textField->set_embedFonts(embeddedFont);
  _formats.clear();
  _textField->set_height(text_.empty() ? 1 : 10);
  allowCollisions = VxObject::NONE;
  set_moves(false);
  // A key of its own keeps this bitmap from being shared with another text; regenGraphics makes
  // each later bitmap under the same key.
  const std::string key = VxG::bitmap->getUniqueKey(std::string("text"));
  // One row high for now: a field width of 200 gives 200 by 1, a width of 0 gives 1 by 1. The
  // calcFrame below grows it when there is text.
  makeGraphic(fieldWidth > 0 ? toInt(fieldWidth) : 1, 1, 0, false, key);
  if (!text_.empty()) calcFrame();
  shadowOffset = math::VxPoint::get(1, 1);
}

// The field goes first, so the null checks in the other methods hold from here on. The listed
// ranges are destroyed as well, even if their maker still keeps a reference to them.
void VxText::destroy() {
  _textField = nullptr;
  _font.clear();
  _defaultFormat = TextFormat();
  _formatAdjusted = TextFormat();
  _filters.clear();
  for (const Ref<VxTextFormat>& range : _formats)
    if (range) range->destroy();
  _formats.clear();
  shadowOffset = util::VxDestroyUtil::put(shadowOffset);
  VxSprite::destroy();
}

int32_t VxText::textLength() const { return _textField ? _textField->get_length() : 0; }

// Gives the field the format twice: as its default, and over the characters it already holds. The
// second step also covers any added ranges, which the next calcFrame lays on again.
void VxText::refreshDefaultFormat() {
  if (!_textField) return;
  _textField->set_defaultTextFormat(_defaultFormat);
  updateFormat(_defaultFormat);
}

void VxText::defaultFormatChanged() {
  refreshDefaultFormat();
  dirty = true;
}

bool VxText::setFlag(std::optional<bool> TextFormat::*flag, bool value) {
  // An unset flag equals neither true nor false, so the first set_bold(false) still stores the
  // value and asks for a redraw; a second one returns here.
  if (_defaultFormat.*flag == value) return value;
  _defaultFormat.*flag = value;
  defaultFormatChanged();
  return value;
}

void VxText::updateFormat(const TextFormat& format) {
  if (_textField) _textField->setTextFormat(format, 0, textLength());
}

// Properties ----------------------------------------------------------------

std::string VxText::get_text() { return _textField ? _textField->get_text() : std::string(); }

std::string VxText::set_text(const std::string& value) {
  if (!_textField) return value;
  // Assigning the same text again would only reset the field's formats.
  if (_textField->get_text() != value) {
    _textField->set_text(value);
    dirty = true;
  }
  return _textField->get_text();
}

double VxText::get_size() { return _defaultFormat.size.value_or(0); }

double VxText::set_size(double value) {
  _defaultFormat.size = value;
  defaultFormatChanged();
  return value;
}

std::string VxText::get_font() { return _font; }

// Accepts the id of a font asset or a plain font name. An asset is replaced by the font's own
// name; a name that matches no asset is stored as given, and no value means the default font.
std::string VxText::set_font(const std::optional<std::string>& value) {
  if (_textField) _textField->set_embedFonts(true);
  if (value) {
    std::string name = *value;
    if (platform::assets::Assets::exists(*value, platform::assets::AssetType::FONT))
      if (auto asset = platform::assets::Assets::getFont(*value)) name = asset->get_fontName();
    _defaultFormat.font = name;
  } else {
    _defaultFormat.font = system::VxAssets::FONT_DEFAULT;
  }
  defaultFormatChanged();
  // Read back from the format, so get_font gives the resolved name and not the asset id that was
  // passed.
  _font = *_defaultFormat.font;
  return _font;
}

bool VxText::get_embedded() { return _textField && _textField->get_embedFonts(); }

std::string VxText::get_systemFont() { return _defaultFormat.font.value_or(std::string()); }

// Takes the name as it stands, without looking for an asset, and leaves _font alone:
// get_systemFont reads the format, get_font the name set_font last resolved.
std::string VxText::set_systemFont(const std::string& value) {
  if (_textField) _textField->set_embedFonts(false);
  _defaultFormat.font = value;
  defaultFormatChanged();
  return value;
}

bool VxText::get_bold() { return _defaultFormat.bold.value_or(false); }

bool VxText::set_bold(bool value) { return setFlag(&TextFormat::bold, value); }

bool VxText::get_italic() { return _defaultFormat.italic.value_or(false); }

bool VxText::set_italic(bool value) { return setFlag(&TextFormat::italic, value); }

bool VxText::get_wordWrap() { return _textField && _textField->get_wordWrap(); }

bool VxText::set_wordWrap(bool value) {
  if (_textField && _textField->get_wordWrap() != value) {
    _textField->set_wordWrap(value);
    dirty = true;
  }
  return value;
}

std::string VxText::get_alignment() { return _defaultFormat.align.value_or(std::string()); }

// An unknown word leaves the alignment unset, yet the caller gets back the word that was passed.
std::optional<std::string> VxText::set_alignment(const std::optional<std::string>& value) {
  _defaultFormat.align = convertTextAlignmentFromString(value);
  defaultFormatChanged();
  return value;
}

Ref<VxTextBorderStyle> VxText::set_borderStyle(const Ref<VxTextBorderStyle>& value) {
  if (value != borderStyle) {
    borderStyle = value;
    dirty = true;
  }
  return borderStyle;
}

uint32_t VxText::set_borderColor(uint32_t value) {
  // Drops the alpha byte: 0xFF112233 is kept as 0x112233.
  value &= 0xFFFFFF;
  // Without a border the colour does not show, so no redraw is asked for. It is stored all the
  // same, and choosing a style later marks the text dirty.
  if (value != borderColor && borderStyle != VxTextBorderStyle::NONE) dirty = true;
  borderColor = value;
  return value;
}

double VxText::set_borderSize(double value) {
  if (value != borderSize && borderStyle != VxTextBorderStyle::NONE) dirty = true;
  borderSize = value;
  return value;
}

double VxText::set_borderQuality(double value) {
  // Clamped to 0 to 1, because calcFrame multiplies it by the border size to get the number of
  // passes.
  value = value < 0 ? 0 : value > 1 ? 1 : value;
  if (value != borderQuality && borderStyle != VxTextBorderStyle::NONE) dirty = true;
  borderQuality = value;
  return value;
}

Ref<VxText::TextField> VxText::get_textField() { return _textField; }

double VxText::get_fieldWidth() { return _textField ? _textField->boxWidth() : 0; }

double VxText::set_fieldWidth(double value) {
  if (!_textField) return value;
  // Zero or less means no fixed width. A positive width leaves word wrap and auto-size as they
  // are, so it does not by itself undo an earlier 0.
  if (value <= 0) {
    set_wordWrap(false);
    set_autoSize(true);
  } else {
    _textField->set_width(value);
  }
  dirty = true;
  return value;
}

bool VxText::get_autoSize() { return _textField && _textField->get_autoSize() != TextFieldAutoSize::NONE; }

bool VxText::set_autoSize(bool value) {
  if (!_textField) return value;
  _textField->set_autoSize(value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE);
  dirty = true;
  return value;
}

uint32_t VxText::set_color(uint32_t value) {
  value &= 0xFFFFFF;
  if (_defaultFormat.color == static_cast<int32_t>(value)) return value;
  _defaultFormat.color = static_cast<int32_t>(value);
  color = value;
  defaultFormatChanged();
  return value;
}

// Formats, borders and filters ------------------------------------------------

Ref<VxText> VxText::setFormat(const std::optional<std::string>& font, double size_, uint32_t color_,
                              const std::optional<std::string>& alignment, Ref<VxTextBorderStyle> style,
                              uint32_t borderColor_, bool embedded) {
  const uint32_t rgb = color_ & 0xFFFFFF;
  if (!style) style = VxTextBorderStyle::NONE;
  // An embedded font goes through set_font, which looks up assets and falls back to the default
  // font. Otherwise the name is stored directly, and passing none keeps the present font.
  if (embedded)
    set_font(font);
  else if (font)
    _defaultFormat.font = *font;
  if (_textField) _textField->set_embedFonts(embedded);
  _defaultFormat.size = size_;
  _defaultFormat.color = static_cast<int32_t>(rgb);
  _defaultFormat.align = convertTextAlignmentFromString(alignment);
  if (_textField) _textField->set_defaultTextFormat(_defaultFormat);
  set_borderStyle(style);
  set_borderColor(borderColor_);
  updateFormat(_defaultFormat);
  dirty = true;
  return self<VxText>();
}

void VxText::setBorderStyle(const Ref<VxTextBorderStyle>& style, uint32_t color_, double size_, double quality) {
  // The style comes first, since the three setters below ask for a redraw only when a border style
  // is in force.
  set_borderStyle(style);
  set_borderColor(color_);
  set_borderSize(size_);
  set_borderQuality(quality);
}

void VxText::addFormat(const Ref<VxTextFormat>& format, int32_t start, int32_t end) {
  if (!format) return;
  // A negative start or end keeps the one the range already has. The range object itself is
  // changed, so its other holders see the new bounds.
  if (start >= 0) format->start = start;
  if (end >= 0) format->end = end;
  _formats.push_back(format);
  // applyFormats stops at the first range that starts past the end of the text, which is right
  // only while the starts ascend.
  runtime::memberSort(_formats, [](const Ref<VxTextFormat>& a, const Ref<VxTextFormat>& b) {
    return a->start < b->start ? -1 : 1;
  });
  dirty = true;
}

void VxText::removeFormat(const Ref<VxTextFormat>& format) {
  util::VxArrayUtil::fastSplice(_formats, format);
  dirty = true;
}

void VxText::clearFormats() {
  for (const Ref<VxTextFormat>& range : _formats)
    if (range) range->destroy();
  _formats.clear();
  // Repaints the whole text in the default format, or the characters of the dropped ranges would
  // keep their look in the field.
  updateFormat(_defaultFormat);
  dirty = true;
}

void VxText::addFilter(const Ref<BitmapFilter>& filter, int32_t widthInc, int32_t heightInc) {
  _filters.push_back(filter);
  // The margins replace those of an earlier filter and are not summed. They are totals for both
  // sides: 8 leaves 4 pixels left and 4 right of the text.
  _widthInc = widthInc;
  _heightInc = heightInc;
  dirty = true;
}

void VxText::removeFilter(const Ref<BitmapFilter>& filter) {
  auto found = std::find(_filters.begin(), _filters.end(), filter);
  if (found == _filters.end()) return;
  _filters.erase(found);
  dirty = true;
}

void VxText::clearFilters() {
  if (!_filters.empty()) dirty = true;
  _filters.clear();
}

// Maps a word to one of the platform's four alignments. The comparison is exact, so a different
// spelling or letter case gives none.
std::optional<std::string> VxText::convertTextAlignmentFromString(const std::optional<std::string>& alignment) {
  if (!alignment) return std::nullopt;
  for (const char* known :
       {TextFormatAlign::LEFT, TextFormatAlign::CENTER, TextFormatAlign::RIGHT, TextFormatAlign::JUSTIFY})
    if (*alignment == known) return std::string(known);
  return std::nullopt;
}

// Copies the listed fields one by one from the field's current default; anything else in the
// format stays unset. Without a field the result is blank.
VxText::TextFormat VxText::dtfCopy() {
  TextFormat copy;
  if (!_textField) return copy;
  const TextFormat current = _textField->get_defaultTextFormat();
  copy.font = current.font;
  copy.size = current.size;
  copy.color = current.color;
  copy.bold = current.bold;
  copy.italic = current.italic;
  copy.underline = current.underline;
  copy.url = current.url;
  copy.target = current.target;
  copy.align = current.align;
  return copy;
}

// Rendering -------------------------------------------------------------------

Ref<VxText::CachedGraphics> VxText::set_cachedGraphics(const Ref<CachedGraphics>& value) {
  Ref<CachedGraphics> result = VxSprite::set_cachedGraphics(value);
  // The bitmap is made for this text alone, so it need not outlive its last user.
  if (value) value->set_destroyOnNoUse(true);
  return result;
}

void VxText::updateFrameData() {
  if (!cachedGraphics) return;
  // The whole region is taken as a single frame, hence the count of 1 below; when no frame comes
  // back, the current frame is cleared.
  framesData = cachedGraphics->get_tilesheet()->getSpriteSheetFrames(region, std::nullopt);
  const bool any = framesData && framesData->frames && !framesData->frames->empty();
  set_frame(any ? framesData->frames->front() : nullptr);
  frames = 1;
}

void VxText::updateColorTransform() {
  if (alpha != 1) {
    if (colorTransform)
      colorTransform->alphaMultiplier = alpha;
    else
      colorTransform = platform::geom::ColorTransform(1, 1, 1, alpha);
    useColorTransform = true;
  } else {
    // An existing transform is kept and only its alpha reset, so other changes made to it remain
    // stored.
    if (colorTransform) colorTransform->alphaMultiplier = 1;
    useColorTransform = false;
  }
  // The transform is baked into framePixels by calcFrame, so a new alpha needs another pass.
  dirty = true;
}

void VxText::regenGraphics() {
  if (!_textField || !cachedGraphics || !cachedGraphics->bitmap) return;
  const Ref<platform::display::BitmapData>& bitmap = cachedGraphics->bitmap;
  const int32_t oldWidth = bitmap->get_width();
  const int32_t oldHeight = bitmap->get_height();
  // The field's width follows its text when it sizes itself; reading it lays the text out.
  const double newWidth = _textField->get_width() + _widthInc;
  const double textHeight = _textField->get_textHeight();
  // Text without height keeps the old bitmap height. Otherwise a text height of 20 with a margin
  // of 8 gives 32.
  const double newHeight = textHeight == 0 ? oldHeight : textHeight + _heightInc + 4;
  if (newWidth == oldWidth && newHeight == oldHeight) {
    // The size still fits: wiping the old drawing is enough, and the bitmap need not be replaced.
    bitmap->fillRect(_flashRect2, 0);
    return;
  }
  // The sprite's height leaves out the filter margin: 24 in the example of 32 rows with a margin
  // of 8.
  set_height(newHeight - _heightInc);
  // Copied, because the graphics holding this string are removed on the next line and the key is
  // needed after that.
  const std::string key = cachedGraphics->key;
  VxG::bitmap->remove(key);
  makeGraphic(toInt(newWidth), toInt(newHeight), 0, false, key);
  frameHeight = toInt(height);
  _textField->set_height(height * 1.2);
  _flashRect2.setTo(0, 0, newWidth, newHeight);
}

// Lays the base format over all the text, then each range on top, so a later range wins where two
// overlap. With useBorderColor the colours are the border colours, for drawing the copies behind
// the text. The caller's format is overwritten by the ranges and must be refilled before it is
// used again.
void VxText::applyFormats(TextFormat& formatAdjusted, bool useBorderColor) {
  if (!_textField) return;
  formatAdjusted.color = useBorderColor ? std::optional<int32_t>(static_cast<int32_t>(borderColor)) : _defaultFormat.color;
  _textField->setTextFormat(formatAdjusted, 0, textLength());
  for (std::size_t i = 0; i < _formats.size(); ++i) {
    const Ref<VxTextFormat>& range = _formats[i];
    // A range destroyed by its maker while still listed has nothing to give.
    if (!range || !range->format) continue;
    // With 5 characters and ranges starting at 0, 3 and 7, the third ends the loop. The end is
    // clipped below, so a range may reach past the text.
    if (textLength() <= range->start) break;
    const TextFormat& own = *range->format;
    formatAdjusted.font = own.font;
    formatAdjusted.bold = own.bold;
    formatAdjusted.italic = own.italic;
    formatAdjusted.size = own.size;
    formatAdjusted.color =
        useBorderColor ? std::optional<int32_t>(static_cast<int32_t>(range->borderColor)) : own.color;
    _textField->setTextFormat(formatAdjusted, range->start, std::min(range->end, textLength()));
  }
}

// Adds one copy of the field at the matrix's present position, over what is already drawn. The
// caller must have checked that the bitmap exists.
void VxText::drawText() { cachedGraphics->bitmap->draw(_textField, _matrix); }

void VxText::calcFrame(bool runOnCpp) {
  if (!_textField) return;
  _textField->set_filters(_filters);
  // Must come before any drawing: it clears the bitmap or puts a new one in its place. For empty
  // text that blank bitmap is the whole result.
  regenGraphics();
  if (textLength() > 0 && cachedGraphics && cachedGraphics->bitmap) {
    _formatAdjusted.font = _defaultFormat.font;
    _formatAdjusted.size = _defaultFormat.size;
    _formatAdjusted.bold = _defaultFormat.bold;
    _formatAdjusted.italic = _defaultFormat.italic;
    _formatAdjusted.color = _defaultFormat.color;
    _formatAdjusted.align = _defaultFormat.align;
    // The text sits in the middle of the filters' margins.
    _matrix.identity();
    _matrix.translate(toInt(0.5 * _widthInc), toInt(0.5 * _heightInc));

    // A single centred line is drawn left-aligned and moved by whole pixels,
    // so it lands where the sprite's own width centres it.
    if (_defaultFormat.align == std::string(TextFormatAlign::CENTER) && _textField->get_numLines() == 1) {
      _formatAdjusted.align = TextFormatAlign::LEFT;
      updateFormat(_formatAdjusted);
      // With a width of 100 and text 41 wide, floor(29.5) moves the line right by 29.
      _matrix.translate(toInt(std::floor((get_width() - _textField->get_textWidth()) * 0.5)), 0);
    }

    const Ref<VxTextBorderStyle>& style = borderStyle;
    if (style == VxTextBorderStyle::NONE) {
      applyFormats(_formatAdjusted, false);
    } else if (style == VxTextBorderStyle::SHADOW || style == VxTextBorderStyle::OUTLINE ||
               style == VxTextBorderStyle::OUTLINE_FAST) {
      // More passes give a smoother border at the cost of more draws. Size 4 at quality 0.5 makes
      // 2 passes with a delta of 2; at quality 0 one pass covers the full size.
      int32_t passes = toInt(borderSize * borderQuality);
      if (passes <= 0) passes = 1;
      const double delta = borderSize / passes;
      applyFormats(_formatAdjusted, true);
      if (style == VxTextBorderStyle::SHADOW) {
        for (int32_t i = 0; i < passes; ++i) {
          // The shifts add up: size 4 in 2 passes puts copies at 2,2 and 4,4.
          _matrix.translate(delta, delta);
          drawText();
        }
        // Steps back for the text itself. The default offset of 1,1 returns exactly to the start;
        // another offset moves the text relative to the shadow, not the shadow.
        _matrix.translate(-shadowOffset->x * borderSize, -shadowOffset->y * borderSize);
      } else if (style == VxTextBorderStyle::OUTLINE) {
        // Eight copies per pass, on the corners and side centres of a square reaching d from the
        // text. The last shift has no draw and only brings the matrix back to the centre, where
        // the next pass must begin.
        for (int32_t i = 1; i <= passes; ++i) {
          const double d = delta * i;
          // Clockwise from the top-left, ending where the pass began.
          _matrix.translate(-d, -d);
          drawText();
          _matrix.translate(d, 0);
          drawText();
          _matrix.translate(d, 0);
          drawText();
          _matrix.translate(0, d);
          drawText();
          _matrix.translate(0, d);
          drawText();
          _matrix.translate(-d, 0);
          drawText();
          _matrix.translate(-d, 0);
          drawText();
          _matrix.translate(0, -d);
          drawText();
          _matrix.translate(d, 0);
        }
      } else {
        // Only the four corners are drawn, half the draws of the full outline. The closing shift
        // from the bottom-left corner returns to the centre.
        for (int32_t i = 1; i <= passes; ++i) {
          const double d = delta * i;
          _matrix.translate(-d, -d);
          drawText();
          _matrix.translate(2 * d, 0);
          drawText();
          _matrix.translate(0, 2 * d);
          drawText();
          _matrix.translate(-2 * d, 0);
          drawText();
          _matrix.translate(d, -d);
        }
      }
      // The border run left the values of the last range in the format; without this refill they
      // would spread to the whole text. The colour is set by applyFormats itself.
      _formatAdjusted.font = _defaultFormat.font;
      _formatAdjusted.size = _defaultFormat.size;
      _formatAdjusted.bold = _defaultFormat.bold;
      _formatAdjusted.italic = _defaultFormat.italic;
      applyFormats(_formatAdjusted, false);
    }
    // Comes last so that the text covers the border copies beneath it.
    drawText();
  }
  dirty = false;

  if (runOnCpp && cachedGraphics && cachedGraphics->bitmap) {
    const Ref<platform::display::BitmapData>& bitmap = cachedGraphics->bitmap;
    // The pixel copy is reused while its size matches the bitmap, and replaced only when that
    // changes.
    if (!framePixels || framePixels->get_width() != bitmap->get_width() ||
        framePixels->get_height() != bitmap->get_height()) {
      framePixels = util::VxDestroyUtil::dispose(framePixels);
      framePixels = runtime::make<platform::display::BitmapData>(bitmap->get_width(), bitmap->get_height(), true, 0u);
    }
    framePixels->copyPixels(bitmap, _flashRect2, _flashPointZero);
    // Tints the copy, not the cached bitmap. As each pass copies fresh pixels first, the transform
    // does not build up from one pass to the next.
    if (useColorTransform && colorTransform) framePixels->colorTransform(_flashRect2, *colorTransform);
  }
}

}  // namespace vorn::text
