/*
 * Describes a text range to the runtime so that it can be created, read and destroyed by name.
 * Bounds and border colour are bound directly, while the platform format, which is not a runtime
 * object, is turned into a record by a getter.
 */
#include "vorn/text/VxTextFormat.h"

#include "runtime/Reflect.h"

namespace vorn::text {

namespace {

// The range's own fields only; a destroyed range has none.
runtime::Dynamic formatToDynamic(const std::optional<platform::text::TextFormat>& f) {
  if (!f) return runtime::Dynamic();
  // Made anew on each read, so changing the record does not change the range.
  auto record = runtime::make<runtime::Record>();
  record->set("color", runtime::toDynamic(f->color));
  record->set("bold", runtime::toDynamic(f->bold));
  record->set("italic", runtime::toDynamic(f->italic));
  return runtime::Dynamic(record);
}

}  // namespace

const runtime::ClassInfo& VxTextFormat::staticClass() {
  static const runtime::ClassInfo info("vorn.text.VxTextFormat", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxTextFormat>(c)
        .var("borderColor", &VxTextFormat::borderColor)
        .var("start", &VxTextFormat::start)
        .var("end", &VxTextFormat::end)
        .accessors("format", [](VxTextFormat& f) { return formatToDynamic(f.format); })
        .method(VORN_METHOD(VxTextFormat, destroy))
        .creatable(VORN_INIT(VxTextFormat));
  });
  return info;
}

}  // namespace vorn::text
