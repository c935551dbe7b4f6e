/*
 * Opens the picture table to lookup by name. Frames have no class of their own there, so a
 * conversion turns them into lists, which both frameOf and the table entry rely on.
 */
#include "game/control/TmImage.h"

#include "game/control/Image_Atlas.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"

// By name a frame is the list of its values.
template <>
struct runtime::ToDynamic<control::TmImage::Frame> {
  // This specialization must stay above staticClass, whose code would otherwise instantiate the
  // general template first.
  static Dynamic convert(const control::TmImage::Frame& frame) {
    auto values = newArray();
    // Stops at the count, so "lock" reads as [197, 0, 8, 8] without the unused zeros behind it.
    for (int32_t i = 0; i < frame.count; ++i) values->emplace_back(frame.values[i]);
    return Dynamic(values);
  }
};

namespace control {

const runtime::ClassInfo& TmImage::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("control.TmImage", nullptr, [](runtime::ClassInfo& c) {
    // The builder is given the base object type because TmImage has no instances.
    runtime::ClassBuilder<runtime::Object>(c)
        .method(VORN_METHOD(TmImage, image))
        .method(VORN_METHOD(TmImage, IMAGE_ATLAS))
        .method(VORN_METHOD(TmImage, frameOf))
        // Each entry a record of the frame's name and values.
        .staticMethod("table", [] {
          auto frames = runtime::newArray();
          for (const Frame& frame : table()) {
            auto entry = runtime::make<runtime::Record>();
            entry->set("name", frame.name);
            entry->set("values", runtime::toDynamic(frame));
            frames->push_back(Dynamic(entry));
          }
          return Dynamic(frames);
        });
  });
  return info;
}

}  // namespace control
