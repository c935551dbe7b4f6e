/*
 * Builds the runtime's by-name description of the sprite class, so that code holding only a name
 * can reach its fields, properties and methods. Plain members are listed directly, others are
 * paired with their setters, and the colour transform and the facing flips are handed out as
 * records. The description is made once, on the first request, and refers to that of the base
 * object class. A member added to the sprite is not reachable through this description until it is
 * listed here as well.
 */
#include "vorn/VxSprite.h"

#include <cstdlib>
#include <map>
#include <string>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn {

using runtime::Dynamic;

namespace {

// Gives a fresh record on each call, holding copies of the numbers, so writing to the record
// leaves the sprite's transform as it was. A sprite without a transform gives an empty Dynamic
// instead of a record of defaults, which lets a caller tell the two apart.
Dynamic colorTransformToDynamic(const std::optional<platform::geom::ColorTransform>& ct) {
  if (!ct) return Dynamic();
  auto record = std::make_shared<runtime::Record>();
  record->set("redMultiplier", ct->redMultiplier);
  record->set("greenMultiplier", ct->greenMultiplier);
  record->set("blueMultiplier", ct->blueMultiplier);
  record->set("alphaMultiplier", ct->alphaMultiplier);
  record->set("redOffset", ct->redOffset);
  record->set("greenOffset", ct->greenOffset);
  record->set("blueOffset", ct->blueOffset);
  record->set("alphaOffset", ct->alphaOffset);
  return Dynamic(record);
}

}  // namespace

const runtime::ClassInfo& VxSprite::staticClass() {
  using runtime::required;
  // A function-local static is constructed on the first call and kept for the rest of the program,
  // so the returned reference stays valid and later calls give the same object. The base
  // description is requested as an argument and so exists before this one.
  static const runtime::ClassInfo info("vorn.VxSprite", &VxObject::staticClass(), [](runtime::ClassInfo& c) {
    // Use prop and not var for a member whose writes must go through a setter: var is given only
    // the member pointer, so it can't know that a setter exists.
    runtime::ClassBuilder<VxSprite>(c)
        .var("animation", &VxSprite::animation)
        .var("framePixels", &VxSprite::framePixels)
        .var("antialiasing", &VxSprite::antialiasing)
        .var("dirty", &VxSprite::dirty)
        .var("isColored", &VxSprite::isColored)
        .prop("frame", &VxSprite::frame, &VxSprite::set_frame)
        .var("frameWidth", &VxSprite::frameWidth)
        .var("frameHeight", &VxSprite::frameHeight)
        .var("frames", &VxSprite::frames)
        .var("region", &VxSprite::region)
        .var("framesData", &VxSprite::framesData)
        .prop("cachedGraphics", &VxSprite::cachedGraphics, &VxSprite::set_cachedGraphics)
        .var("bakedRotationAngle", &VxSprite::bakedRotationAngle)
        .prop("alpha", &VxSprite::alpha, &VxSprite::set_alpha)
        .prop("facing", &VxSprite::facing, &VxSprite::set_facing)
        .prop("flipX", &VxSprite::flipX, &VxSprite::set_flipX)
        .prop("flipY", &VxSprite::flipY, &VxSprite::set_flipY)
        .var("origin", &VxSprite::origin)
        .var("offset", &VxSprite::offset)
        .var("scale", &VxSprite::scale)
        .prop("blend", &VxSprite::blend, &VxSprite::set_blend)
        .prop("color", &VxSprite::color, &VxSprite::set_color)
        .accessors("colorTransform", [](VxSprite& s) { return colorTransformToDynamic(s.colorTransform); })
        .var("useColorTransform", &VxSprite::useColorTransform)
        .var("_red", &VxSprite::_red)
        .var("_green", &VxSprite::_green)
        .var("_blue", &VxSprite::_blue)
        .var("_facingHorizontalMult", &VxSprite::_facingHorizontalMult)
        .var("_facingVerticalMult", &VxSprite::_facingVerticalMult)
        .var("_blendInt", &VxSprite::_blendInt)
        .var("_flashPoint", &VxSprite::_flashPoint)
        .var("_flashPointZero", &VxSprite::_flashPointZero)
        .var("_flashRect", &VxSprite::_flashRect)
        .var("_flashRect2", &VxSprite::_flashRect2)
        .var("_matrix", &VxSprite::_matrix)
        // By name a record from each direction, as text, to a record {x, y}.
        .accessors(
            "_facingFlip",
            [](VxSprite& s) {
              // A copy of the map: changing the returned record has no effect on the sprite until
              // it is assigned back through the setter below.
              auto flips = runtime::make<runtime::Record>();
              for (const auto& [direction, flip] : s._facingFlip) {
                auto entry = runtime::make<runtime::Record>();
                entry->set("x", flip.x);
                entry->set("y", flip.y);
                // Record fields are keyed by text, so direction 16 is stored under "16", the form
                // the setter parses back.
                flips->set(std::to_string(direction), Dynamic(entry));
              }
              return Dynamic(flips);
            },
            [](VxSprite& s, const Dynamic& v) {
              // A null result here skips the loop and leaves the sprite with no flips at all.
              const runtime::Ref<runtime::Record> flips = runtime::castDynamic<runtime::Ref<runtime::Record>>(v);
              // Filled apart from the sprite, so an entry that throws halfway leaves the sprite's
              // present flips untouched.
              std::map<int32_t, FacingFlip> read;
              if (flips)
                for (const auto& [direction, entry] : flips->fields()) {
                  const runtime::Ref<runtime::Record> flip = entry.asRecord();
                  char* end = nullptr;
                  // strtol stops at the first character it can't use and leaves end there: "16"
                  // ends on the terminator and is taken, "16a" ends on the "a" and is refused.
                  const long key = std::strtol(direction.c_str(), &end, 10);
                  // The empty key needs its own test, since strtol reads nothing from it and
                  // leaves end on the terminator, which would pass for direction 0.
                  if (!flip || direction.empty() || *end) throw runtime::Error("Invalid Cast");
                  // Keys that differ as text but parse to the same number, such as "1" and "01",
                  // share one entry, and the one visited last wins.
                  read[static_cast<int32_t>(key)] = {flip->get("x").asBool(), flip->get("y").asBool()};
                }
              // The whole map is replaced, not merged, so a direction missing from the record no
              // longer has an entry.
              s._facingFlip = std::move(read);
            })
        .var("_halfWidth", &VxSprite::_halfWidth)
        .var("_halfHeight", &VxSprite::_halfHeight)
        .var("_sinAngle", &VxSprite::_sinAngle)
        .var("_cosAngle", &VxSprite::_cosAngle)
        .var("_angleChanged", &VxSprite::_angleChanged)
        .accessors("pixels", &VxSprite::get_pixels, &VxSprite::set_pixels)
        .method(VORN_METHOD(VxSprite, clone))
        .method(VORN_METHOD(VxSprite, loadGraphicFromSprite), required(0))
        .method(VORN_METHOD(VxSprite, loadGraphic))
        .method(VORN_METHOD(VxSprite, loadRotatedGraphic))
        .method(VORN_METHOD(VxSprite, loadGraphicFromTexture))
        .method(VORN_METHOD(VxSprite, loadRotatedGraphicFromTexture))
        .method(VORN_METHOD(VxSprite, makeGraphic))
        .method(VORN_METHOD(VxSprite, graphicLoaded))
        .method(VORN_METHOD(VxSprite, resetSize))
        .method(VORN_METHOD(VxSprite, resetFrameSize))
        .method(VORN_METHOD(VxSprite, resetSizeFromFrame))
        .method(VORN_METHOD(VxSprite, setGraphicSize))
        .method(VORN_METHOD(VxSprite, updateHitbox))
        .method(VORN_METHOD(VxSprite, resetHelpers))
        .method(VORN_METHOD(VxSprite, stamp), required(0))
        .method(VORN_METHOD(VxSprite, drawFrame))
        .method(VORN_METHOD(VxSprite, centerOffsets))
        .method(VORN_METHOD(VxSprite, centerOrigin))
        .method(VORN_METHOD(VxSprite, replaceColor))
        .method(VORN_METHOD(VxSprite, setColorTransform))
        .method(VORN_METHOD(VxSprite, updateColorTransform))
        .method(VORN_METHOD(VxSprite, pixelsOverlapPoint), required(0))
        .method(VORN_METHOD(VxSprite, calcFrame))
        .method(VORN_METHOD(VxSprite, updateFrameData))
        .method(VORN_METHOD(VxSprite, getVxFrameBitmapData))
        .method(VORN_METHOD(VxSprite, getGraphicMidpoint))
        .method(VORN_METHOD(VxSprite, resetFrameBitmapDatas))
        .method(VORN_METHOD(VxSprite, isSimpleRender))
        .method(VORN_METHOD(VxSprite, isSimpleRenderBlit))
        .method(VORN_METHOD(VxSprite, isSimpleRenderTile))
        .method(VORN_METHOD(VxSprite, setFacingFlip))
        .method(VORN_METHOD(VxSprite, get_pixels))
        .method(VORN_METHOD(VxSprite, set_pixels))
        .method(VORN_METHOD(VxSprite, set_frame))
        .method(VORN_METHOD(VxSprite, set_facing))
        .method(VORN_METHOD(VxSprite, set_alpha))
        .method(VORN_METHOD(VxSprite, set_color))
        .method(VORN_METHOD(VxSprite, set_blend))
        .method(VORN_METHOD(VxSprite, set_cachedGraphics))
        .method(VORN_METHOD(VxSprite, set_flipX))
        .method(VORN_METHOD(VxSprite, set_flipY))
        .creatable(VORN_INIT(VxSprite));
  });
  return info;
}

}  // namespace vorn
