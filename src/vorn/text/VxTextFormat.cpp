#include "vorn/text/VxTextFormat.h"

#include "runtime/Reflect.h"

namespace vorn::text {

void VxTextFormat::init(std::optional<uint32_t> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                        std::optional<uint32_t> borderColor_, int32_t start_, int32_t end_) {
  start = -1;
  end = -1;
  const uint32_t font = fontColor ? *fontColor & 0xFFFFFF : 0;
  const uint32_t border = borderColor_ ? *borderColor_ & 0xFFFFFF : 0;
  format = platform::text::TextFormat();
  format->color = static_cast<int32_t>(font);
  format->bold = bold;
  format->italic = italic;
  if (start_ > -1) start = start_;
  if (end_ > -1) end = end_;
  borderColor = border;
}

void VxTextFormat::destroy() { format.reset(); }

namespace {

// The range's own fields only; a destroyed range has none.
runtime::Dynamic formatToDynamic(const std::optional<platform::text::TextFormat>& f) {
  using runtime::Dynamic;
  if (!f) return Dynamic();
  auto record = std::make_shared<runtime::Record>();
  record->set("color", f->color ? Dynamic(*f->color) : Dynamic());
  record->set("bold", f->bold ? Dynamic(*f->bold) : Dynamic());
  record->set("italic", f->italic ? Dynamic(*f->italic) : Dynamic());
  return Dynamic(record);
}

}  // namespace

const runtime::ClassInfo& VxTextFormat::staticClass() {
  static const runtime::ClassInfo info("vorn.text.VxTextFormat", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTextFormat>(c)
        .var("borderColor", &VxTextFormat::borderColor)
        .var("start", &VxTextFormat::start)
        .var("end", &VxTextFormat::end)
        .accessors("format", [](VxTextFormat& f) { return formatToDynamic(f.format); })
        .method("destroy", &VxTextFormat::destroy)
        .creatable();
  });
  return info;
}

}  // namespace vorn::text
