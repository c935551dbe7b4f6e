#include "vorn/util/VxSpriteUtil.h"

#include <algorithm>
#include <functional>

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataChannel.h"
#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/VxFlicker.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::util {

using platform::display::BitmapData;
using platform::display::BitmapDataChannel;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;

// By name the style records are records; the defaults the routines fill in
// are written back into them.
namespace {

using runtime::CallArgs;
using runtime::Record;

std::optional<double> optNumber(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.isNumber() ? std::optional<double>(v.asFloat()) : std::nullopt;
}
std::optional<uint32_t> optColor(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.isNumber() ? std::optional<uint32_t>(static_cast<uint32_t>(v.asInt())) : std::nullopt;
}
std::optional<bool> optBool(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.kind() == Dynamic::Kind::Bool ? std::optional<bool>(v.asBool()) : std::nullopt;
}
template <class E>
std::optional<E> optEnum(const Record& r, const char* name) {
  const Dynamic v = r.get(name);
  return v.kind() == Dynamic::Kind::Int ? std::optional<E>(static_cast<E>(v.asInt())) : std::nullopt;
}

// A style read from a record argument, written back after the call.
template <class Style>
class StyleArg {
 public:
  StyleArg(const CallArgs& a, std::size_t i) : record_(a[i].asRecord()) {
    if (record_) style_ = read(*record_);
  }
  ~StyleArg() {
    if (record_) writeBack(*style_, *record_);
  }
  Style* get() { return style_ ? &*style_ : nullptr; }

 private:
  static Style read(const Record& r);
  static void writeBack(const Style& s, Record& r);

  Ref<Record> record_;
  std::optional<Style> style_;
};

template <>
LineStyle StyleArg<LineStyle>::read(const Record& r) {
  return LineStyle{optNumber(r, "thickness"),
                   optColor(r, "color"),
                   optBool(r, "pixelHinting"),
                   optEnum<platform::display::LineScaleMode>(r, "scaleMode"),
                   optEnum<platform::display::CapsStyle>(r, "capsStyle"),
                   optEnum<platform::display::JointStyle>(r, "jointStyle"),
                   optNumber(r, "miterLimit")};
}
template <>
void StyleArg<LineStyle>::writeBack(const LineStyle& s, Record& r) {
  if (s.thickness) r.set("thickness", *s.thickness);
  if (s.pixelHinting) r.set("pixelHinting", *s.pixelHinting);
  if (s.miterLimit) r.set("miterLimit", *s.miterLimit);
}
template <>
FillStyle StyleArg<FillStyle>::read(const Record& r) {
  return FillStyle{optBool(r, "hasFill"), optColor(r, "color")};
}
template <>
void StyleArg<FillStyle>::writeBack(const FillStyle&, Record&) {}
template <>
DrawStyle StyleArg<DrawStyle>::read(const Record& r) {
  return DrawStyle{geomrecord::matrixFrom(r.get("matrix")), std::nullopt,
                   optEnum<platform::display::BlendMode>(r, "blendMode"), geomrecord::rectFrom(r.get("clipRect")),
                   optBool(r, "smoothing")};
}
template <>
void StyleArg<DrawStyle>::writeBack(const DrawStyle& s, Record& r) {
  if (s.smoothing) r.set("smoothing", *s.smoothing);
}

uint32_t color(const CallArgs& a, std::size_t i, uint32_t fallback = 0) {
  return a.has(i) ? static_cast<uint32_t>(a.integer(i)) : fallback;
}

// The line, fill and draw style records of a shape routine, from argument i on.
struct Styles {
  StyleArg<LineStyle> line;
  StyleArg<FillStyle> fill;
  StyleArg<DrawStyle> draw;
  Styles(const CallArgs& a, std::size_t i) : line(a, i), fill(a, i + 1), draw(a, i + 2) {}
};

// drawRect and drawEllipse by name: a box and a colour, then the styles.
using BoxShape = VxSpriteUtil::SpriteRef (*)(const VxSpriteUtil::SpriteRef&, double, double, double, double, uint32_t,
                                             LineStyle*, FillStyle*, DrawStyle*);
std::function<Dynamic(const CallArgs&)> boxByName(BoxShape shape) {
  return [shape](const CallArgs& a) {
    Styles s(a, 6);
    return Dynamic(shape(a.require<VxSprite>(0), a.num(1), a.num(2), a.num(3), a.num(4), color(a, 5), s.line.get(),
                         s.fill.get(), s.draw.get()));
  };
}

}  // namespace

const runtime::ClassInfo& VxSpriteUtil::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxSpriteUtil", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticVar("flashGfxSprite", &flashGfxSprite)
        .staticProp(
            "flashGfx", [] { return Dynamic(flashGfx); },
            [](const Dynamic& v) { flashGfx = v.as<platform::display::Graphics>(); })
        .staticMethod("beginDraw",
                      [](const CallArgs& a) {
                        StyleArg<LineStyle> line(a, 1);
                        StyleArg<FillStyle> fillStyle(a, 2);
                        beginDraw(color(a, 0), line.get(), fillStyle.get());
                        return Dynamic();
                      })
        .staticMethod("setLineStyle",
                      [](const CallArgs& a) {
                        StyleArg<LineStyle> line(a, 0);
                        setLineStyle(line.get());
                        return Dynamic();
                      })
        .staticMethod("endDraw",
                      [](const CallArgs& a) {
                        StyleArg<DrawStyle> draw(a, 1);
                        return Dynamic(endDraw(a.require<VxSprite>(0), draw.get()));
                      })
        .staticMethod("updateSpriteGraphic",
                      [](const CallArgs& a) {
                        StyleArg<DrawStyle> draw(a, 1);
                        return Dynamic(updateSpriteGraphic(a.require<VxSprite>(0), draw.get()));
                      })
        .staticMethod("drawLine",
                      [](const CallArgs& a) {
                        StyleArg<LineStyle> line(a, 5);
                        StyleArg<DrawStyle> draw(a, 6);
                        return Dynamic(drawLine(a.require<VxSprite>(0), a.num(1), a.num(2), a.num(3), a.num(4),
                                                line.get(), draw.get()));
                      })
        .staticMethod("drawRect", boxByName(&drawRect))
        .staticMethod("drawRoundRect",
                      [](const CallArgs& a) {
                        Styles s(a, 8);
                        return Dynamic(drawRoundRect(a.require<VxSprite>(0), a.num(1), a.num(2), a.num(3), a.num(4),
                                                     a.num(5), a.num(6), color(a, 7), s.line.get(), s.fill.get(),
                                                     s.draw.get()));
                      })
        .staticMethod("drawCircle",
                      [](const CallArgs& a) {
                        Styles s(a, 5);
                        return Dynamic(drawCircle(a.require<VxSprite>(0), a.num(1, -1), a.num(2, -1), a.num(3, -1),
                                                  color(a, 4, 0xFFFFFFFFu), s.line.get(), s.fill.get(), s.draw.get()));
                      })
        .staticMethod("drawEllipse", boxByName(&drawEllipse))
        .staticMethod("drawTriangle",
                      [](const CallArgs& a) {
                        Styles s(a, 5);
                        return Dynamic(drawTriangle(a.require<VxSprite>(0), a.num(1), a.num(2), a.num(3),
                                                    color(a, 4), s.line.get(), s.fill.get(), s.draw.get()));
                      })
        .staticMethod("drawPolygon",
                      [](const CallArgs& a) {
                        Styles s(a, 3);
                        runtime::DynArray& list = a.requireArray(1);
                        Points vertices = runtime::fromDynamic<Points>(Dynamic(a[1]));
                        const Ref<VxSprite> result = drawPolygon(a.require<VxSprite>(0), vertices, color(a, 2),
                                                                 s.line.get(), s.fill.get(), s.draw.get());
                        // The caller's list loses its first vertex too.
                        if (!list.empty()) list.erase(list.begin());
                        return Dynamic(result);
                      })
        .staticMethod("fill",
                      [](const CallArgs& a) { return Dynamic(fill(a.require<VxSprite>(0), color(a, 1))); })
        .staticMethod("alphaMask",
                      [](const CallArgs& a) { return Dynamic(alphaMask(a.obj<VxSprite>(0), a[1], a[2])); })
        .staticMethod("alphaMaskVxSprite",
                      [](const CallArgs& a) {
                        return Dynamic(alphaMaskVxSprite(a.obj<VxSprite>(0), a.obj<VxSprite>(1), a.obj<VxSprite>(2)));
                      })
        .staticMethod("screenWrap",
                      [](const CallArgs& a) {
                        return Dynamic(screenWrap(a.require<VxSprite>(0), a.boolean(1, true), a.boolean(2, true),
                                                  a.boolean(3, true), a.boolean(4, true)));
                      })
        .staticMethod("bound",
                      [](const CallArgs& a) {
                        return Dynamic(bound(a.require<VxSprite>(0), a.num(1), a.num(2), a.num(3), a.num(4)));
                      })
        .staticMethod("space",
                      [](const CallArgs& a) {
                        space(runtime::fromDynamic<std::vector<ObjectRef>>(a[0]), a.integer(1), a.integer(2),
                              a.integer(3), a.integer(4));
                        return Dynamic();
                      })
        .staticMethod("screenCenter",
                      [](const CallArgs& a) {
                        return Dynamic(screenCenter(a.require<VxObject>(0), a.boolean(1, true), a.boolean(2, true)));
                      })
        .staticMethod("flicker",
                      [](const CallArgs& a) {
                        return Dynamic(flicker(a.require<VxObject>(0), a.num(1, 1), a.num(2, 0.04),
                                               a.boolean(3, true), a.boolean(4, true),
                                               runtime::callbackOf<void(Ref<effects::VxFlicker>)>(a[5]),
                                               runtime::callbackOf<void(Ref<effects::VxFlicker>)>(a[6])));
                      })
        .staticMethod("isFlickering",
                      [](const CallArgs& a) { return Dynamic(isFlickering(a.require<VxObject>(0))); })
        .staticMethod("stopFlickering",
                      [](const CallArgs& a) { return Dynamic(stopFlickering(a.require<VxObject>(0))); })
        .staticMethod("fadeIn",
                      [](const CallArgs& a) {
                        const std::optional<bool> reset =
                            a.has(2) ? std::optional<bool>(a.boolean(2)) : std::nullopt;
                        return Dynamic(fadeIn(a.require<VxSprite>(0), a.num(1, 1), reset,
                                              runtime::callbackOf<void(const Ref<tweens::VxTween>&)>(a[3])));
                      })
        .staticMethod("fadeOut",
                      [](const CallArgs& a) {
                        return Dynamic(fadeOut(a.require<VxSprite>(0), a.num(1, 1),
                                               runtime::callbackOf<void(const Ref<tweens::VxTween>&)>(a[2])));
                      })
        .staticMethod("alphaTween", [](const CallArgs& a) {
          alphaTween(a.require<VxSprite>(0), a.num(1));
          return Dynamic();
        });
  });
  return info;
}

}  // namespace vorn::util
