/*
 * Registers the sprite routines under "vorn.util.VxSpriteUtil", so that they can be called with
 * dynamic values. The drawing routines take pointers to style structs, while a caller by name has
 * records, so most of the code here is the bridge between the two. The runtime::Argument
 * specializations plug that bridge into the method binding: fits tests an argument, from reads it
 * into a StyleRecord, the StyleRecord converts to the pointer that the routine gets, and its
 * destructor copies filled-in values back to the record.
 */
#include "vorn/util/VxSpriteUtil.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/VxFlicker.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/util/GeomRecord.h"

// By name the style records are records; the defaults the routines fill in
// are written back into them.
namespace vorn::util {
namespace {

using runtime::Dynamic;
using runtime::Record;

// A field of another kind counts as not given, so the routine can still apply its own default.
std::optional<double> optNumber(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.isNumber() ? std::optional<double>(v.asFloat()) : std::nullopt;
}
// The cast is modulo 2^32, so a colour stored as a negative Int keeps its bits: -16777216 becomes
// 0xFF000000.
std::optional<uint32_t> optColor(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.isNumber() ? std::optional<uint32_t>(static_cast<uint32_t>(v.asInt())) : std::nullopt;
}
std::optional<bool> optBool(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.kind() == Dynamic::Kind::Bool ? std::optional<bool>(v.asBool()) : std::nullopt;
}
// Takes Int values only, unlike optNumber; the integer is cast as it is, so it has to be a value
// of E.
template <class E>
std::optional<E> optEnum(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.kind() == Dynamic::Kind::Int ? std::optional<E>(static_cast<E>(v.asInt())) : std::nullopt;
}

// A style read from a record argument (none for anything else), written back
// after the call.
template <class Style>
class StyleRecord {
 public:
  // style_ is set exactly when record_ is; the destructor and the pointer conversion both rely on
  // this.
  explicit StyleRecord(const Dynamic& v) : record_(v.asRecord()) {
    if (record_) style_ = read(*record_);
  }
  // A copy would write to the same record a second time when destroyed.
  StyleRecord(const StyleRecord&) = delete;
  StyleRecord& operator=(const StyleRecord&) = delete;
  ~StyleRecord() {
    if (record_) writeBack(*style_, *record_);
  }
  // The pointer leads into this object and is valid only while it lives; it is null when the
  // argument was no record.
  operator Style*() { return style_ ? &*style_ : nullptr; }

 private:
  static Style read(const Record& r);
  static void writeBack(const Style& s, Record& r);

  runtime::Ref<Record> record_;
  std::optional<Style> style_;
};

// The values are positional, so their order has to follow the members of LineStyle.
template <>
LineStyle StyleRecord<LineStyle>::read(const Record& r) {
  return LineStyle{optNumber(r, "thickness"),
                   optColor(r, "color"),
                   optBool(r, "pixelHinting"),
                   optEnum<platform::display::LineScaleMode>(r, "scaleMode"),
                   optEnum<platform::display::CapsStyle>(r, "capsStyle"),
                   optEnum<platform::display::JointStyle>(r, "jointStyle"),
                   optNumber(r, "miterLimit")};
}
// Colour, scale mode, caps and joints are not written back. A value still unset after the call
// adds no field to the record.
template <>
void StyleRecord<LineStyle>::writeBack(const LineStyle& s, Record& r) {
  if (s.thickness) r.set("thickness", *s.thickness);
  if (s.pixelHinting) r.set("pixelHinting", *s.pixelHinting);
  if (s.miterLimit) r.set("miterLimit", *s.miterLimit);
}
template <>
FillStyle StyleRecord<FillStyle>::read(const Record& r) {
  return FillStyle{optBool(r, "hasFill"), optColor(r, "color")};
}
// Nothing is copied back for fills, but the destructor calls writeBack for every style type, so
// the specialization has to exist.
template <>
void StyleRecord<FillStyle>::writeBack(const FillStyle&, Record&) {}
// The nested matrix and clipRect values are converted by geomrecord; the nullopt holds the place
// of the second member, as the list is positional.
template <>
DrawStyle StyleRecord<DrawStyle>::read(const Record& r) {
  return DrawStyle{geomrecord::matrixFrom(r.get("matrix")), std::nullopt,
                   optEnum<platform::display::BlendMode>(r, "blendMode"), geomrecord::rectFrom(r.get("clipRect")),
                   optBool(r, "smoothing")};
}
template <>
void StyleRecord<DrawStyle>::writeBack(const DrawStyle& s, Record& r) {
  if (s.smoothing) r.set("smoothing", *s.smoothing);
}

// Null is accepted and arrives as a null style pointer. The StyleRecord is returned as a fresh
// temporary, which needs no copy constructor.
template <class Style>
struct StyleArgument {
  static StyleRecord<Style> from(const Dynamic& v) { return StyleRecord<Style>(v); }
  static bool fits(const Dynamic& v) { return v.isNull() || v.asRecord() != nullptr; }
};

}  // namespace
}  // namespace vorn::util

// A template of runtime can't be specialized inside vorn::util, hence the closed namespace. The
// specializations also have to come before staticClass, where the bindings first use them.
template <>
struct runtime::Argument<vorn::util::LineStyle*> : vorn::util::StyleArgument<vorn::util::LineStyle> {};
template <>
struct runtime::Argument<vorn::util::FillStyle*> : vorn::util::StyleArgument<vorn::util::FillStyle> {};
template <>
struct runtime::Argument<vorn::util::DrawStyle*> : vorn::util::StyleArgument<vorn::util::DrawStyle> {};

namespace vorn::util {

const runtime::ClassInfo& VxSpriteUtil::staticClass() {
  using runtime::required;
  // Built on the first call and shared by later ones.
  static const runtime::ClassInfo info("vorn.util.VxSpriteUtil", nullptr, [](runtime::ClassInfo& c) {
    // flashGfx goes through a getter and a setter, the setter converting the dynamic value to
    // Graphics before storing it.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticVar("flashGfxSprite", &flashGfxSprite)
        .staticProp(
            "flashGfx", [] { return Dynamic(flashGfx); },
            [](const Dynamic& v) { flashGfx = v.as<platform::display::Graphics>(); })
        .method(VORN_METHOD(VxSpriteUtil, beginDraw))
        .method(VORN_METHOD(VxSpriteUtil, setLineStyle))
        .method(VORN_METHOD(VxSpriteUtil, endDraw), required(0))
        .method(VORN_METHOD(VxSpriteUtil, updateSpriteGraphic), required(0))
        .method(VORN_METHOD(VxSpriteUtil, drawLine), required(0))
        .method(VORN_METHOD(VxSpriteUtil, drawRect), required(0))
        .method(VORN_METHOD(VxSpriteUtil, drawRoundRect), required(0))
        .method(VORN_METHOD(VxSpriteUtil, drawCircle), required(0))
        .method(VORN_METHOD(VxSpriteUtil, drawEllipse), required(0))
        .method(VORN_METHOD(VxSpriteUtil, drawTriangle), required(0))
        // The list given loses its first vertex as the routine's own does.
        .method(VORN_METHOD(VxSpriteUtil, drawPolygon), required(0, 1))
        .method(VORN_METHOD(VxSpriteUtil, fill), required(0))
        .method(VORN_METHOD(VxSpriteUtil, alphaMask))
        .method(VORN_METHOD(VxSpriteUtil, alphaMaskVxSprite))
        .method(VORN_METHOD(VxSpriteUtil, screenWrap), required(0))
        .method(VORN_METHOD(VxSpriteUtil, bound), required(0))
        .method(VORN_METHOD(VxSpriteUtil, space))
        .method(VORN_METHOD(VxSpriteUtil, screenCenter), required(0))
        .method(VORN_METHOD(VxSpriteUtil, flicker), required(0))
        .method(VORN_METHOD(VxSpriteUtil, isFlickering), required(0))
        .method(VORN_METHOD(VxSpriteUtil, stopFlickering), required(0))
        .method(VORN_METHOD(VxSpriteUtil, fadeIn), required(0))
        .method(VORN_METHOD(VxSpriteUtil, fadeOut), required(0))
        .method(VORN_METHOD(VxSpriteUtil, alphaTween), required(0));
  });
  return info;
}

}  // namespace vorn::util
