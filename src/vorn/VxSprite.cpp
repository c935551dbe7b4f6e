/*
 * Gives a movable box a picture: a loader turns a graphic source into a cached bitmap, a region of
 * it and a list of frames, and draw then adds one textured quad for each camera that can see the
 * sprite. Loaders follow one order, set_cachedGraphics, region, updateFrameData, resetHelpers,
 * because the later steps read what the earlier ones stored. The pixels of the current frame are
 * built separately in framePixels, for stamping and pixel tests, and the dirty flag tells when
 * they are stale. A null animation marks a destroyed sprite, which loading and drawing check for
 * first.
 */
#include "vorn/VxSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Tilesheet.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/vxsprite/GraphicDefault.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxFrameType.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TexturePackerData.h"
#include "vorn/util/loaders/TextureRegion.h"
#include "vorn/math/VxMath.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn {

using math::VxPoint;
using platform::display::Tilesheet;
using system::layer::Region;
using system::layer::frames::VxFrameType;
using util::loaders::CachedGraphics;
using util::loaders::TexturePackerData;
using util::loaders::TextureRegion;
using platform::geom::ColorTransform;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Angles are kept in degrees, while std::sin, std::cos and the matrix rotation are given radians;
// 90 becomes about 1.5708.
constexpr double kDegToRad = M_PI / 180;

// Gives 0 when the graphic or its bitmap is missing, so the callers can store a region size
// without a check of their own.
int32_t bitmapWidth(const Ref<CachedGraphics>& graphic) {
  return graphic && graphic->bitmap ? graphic->bitmap->get_width() : 0;
}
int32_t bitmapHeight(const Ref<CachedGraphics>& graphic) {
  return graphic && graphic->bitmap ? graphic->bitmap->get_height() : 0;
}

// The default camera may itself be null, so callers still pass the result through usableCamera
// before reading its scroll.
Ref<VxCamera> cameraOrDefault(const Ref<VxCamera>& camera) { return camera ? camera : VxG::camera; }

// A destroyed camera has given back its scroll point.
bool usableCamera(const Ref<VxCamera>& camera) { return camera && camera->scroll; }

}  // namespace

// The graphic comes last because loadGraphic returns at once while animation is null, so initVars
// must have run before it. With a null graphic the sprite has no frame until calcFrame loads the
// default image.
void VxSprite::init(double x_, double y_, const Dynamic& graphic) {
  VxObject::init(x_, y_);
  if (!graphic.isNull()) loadGraphic(graphic);
}

// The three points are taken from the point pool here and handed back in destroy, so they must not
// be kept by others beyond the sprite's life. Scale starts at 1 on both axes, which the simple
// drawing path requires.
void VxSprite::initVars() {
  VxObject::initVars();
  _flashPoint = {};
  _flashPointZero = {};
  _flashRect = {};
  _flashRect2 = {};
  offset = VxPoint::get();
  origin = VxPoint::get();
  scale = VxPoint::get(1, 1);
  _matrix = {};
  animation = runtime::make<VxAnimationController>(self<VxSprite>());
}

void VxSprite::destroy() {
  using util::VxDestroyUtil;
  VxObject::destroy();
  if (animation) animation->destroy();
  // From here on the null animation is the sign of a destroyed sprite that draw, the loaders,
  // set_pixels and stamp look for before they touch the points released below.
  animation = nullptr;
  offset = VxDestroyUtil::put(offset);
  origin = VxDestroyUtil::put(origin);
  scale = VxDestroyUtil::put(scale);
  if (framePixels) framePixels->dispose();
  framePixels = nullptr;
  colorTransform.reset();
  _flashRect = {};
  _flashPoint = {};
  _flashPointZero = {};
  _flashRect2 = {};
  _matrix = {};
  set_blend(std::nullopt);
  set_frame(nullptr);
  framesData = nullptr;
  // Goes through the setter so that the use of the graphic is handed over; a plain assignment
  // would leave the cache entry counted as used by this sprite.
  set_cachedGraphics(nullptr);
  region = nullptr;
}

void VxSprite::update() {
  VxObject::update();
  animation->update();
}

// Places the centre of the frame, not its corner: the screen position of the pivot is found first,
// then the turned and scaled distance from frame centre to pivot is taken off it.
void VxSprite::draw() {
  // A destroyed sprite has given back its points; loading the default image would meet them.
  if (!animation || alpha == 0) return;
  if (dirty) calcFrame();
  // A graphic whose region yields no frames has nothing to draw.
  if (!frame) return;

  // A mirrored frame has its pivot measured from the opposite edge. With a frame 32 wide and an
  // origin at 10, the pivot in the frame lies at 32 - 10 = 22.
  const double pivotX = _facingHorizontalMult != 1 ? frameWidth - origin->x : origin->x;
  const double pivotY = _facingVerticalMult != 1 ? frameHeight - origin->y : origin->y;
  const VxFrame& f = *frame;
  const bool rotatedFrame = f.type == VxFrameType::ROTATED;

  const Ref<CameraList> cameras = get_cameras();
  if (!cameras) return;
  for (std::size_t i = 0; i < cameras->size(); ++i) {
    const Ref<VxCamera>& camera = (*cameras)[i];
    if (!camera || !camera->get_visible() || !camera->get_exists() || !isOnScreen(camera)) continue;

    // World position becomes camera position. With x 100, scroll 40, scroll factor 0.5 and offset
    // 2, the left edge lands at 100 - 20 - 2 = 78.
    _point->set(x - camera->scroll->x * scrollFactor->x - offset->x,
                y - camera->scroll->y * scrollFactor->y - offset->y);
    // Rounding happens before the origin is added, so it is the top left corner that sits on a
    // whole pixel. Floor keeps the steps even across zero: -0.5 goes to -1, where cutting off the
    // fraction would give 0.
    if (isPixelPerfectRender(camera))
      _point->set(runtime::toInt(std::floor(_point->x)), runtime::toInt(std::floor(_point->y)));
    // The request names everything that must be equal within a batch. isColored is among it
    // because appendQuad writes records of a different length for tinted sprites, and one batch
    // cannot mix the two.
    system::layer::DrawStackItem& item = *camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, antialiasing);
    // The point now holds the pivot on the screen.
    _point->set(_point->x + origin->x, _point->y + origin->y);

    // Distance from the frame's centre to the pivot. With a left edge at 78, origin 10 and centre
    // 16, the pivot is at 88 and dx is -6, so the quad is centred at 88 + 6 = 94, which is 78 +
    // 16.
    const double dx = pivotX - f.center->x;
    const double dy = pivotY - f.center->y;
    double tx = 0, ty = 0, a = 0, b = 0, c = 0, d = 0;
    // Without turn or scale the matrix is only the two mirror signs, and b and c keep their 0.
    if (isSimpleRender(camera)) {
      tx = dx * _facingHorizontalMult;
      ty = dy * _facingVerticalMult;
      a = _facingHorizontalMult;
      d = _facingVerticalMult;
    } else {
      // A baked rotation shows the angle through its frame, so its cached values stay.
      if (_angleChanged && bakedRotationAngle <= 0) {
        // Both values belong to the angle -r; the cosine needs no sign because it is the same for
        // r and -r. They are kept across cameras and frames until set_angle reports a change.
        const double r = angle * kDegToRad;
        _sinAngle = std::sin(-r);
        _cosAngle = std::cos(r);
        _angleChanged = false;
      }
      // Mirroring is folded into the scale, so a flipped sprite needs no separate branch below.
      const double mx = _facingHorizontalMult * scale->x;
      const double my = _facingVerticalMult * scale->y;
      // A ROTATED frame lies turned in its sheet. Replacing the cosine by the negated sine and the
      // sine by the cosine adds a quarter turn, which sets it upright again.
      const double cosA = rotatedFrame ? -_sinAngle : _cosAngle;
      const double sinA = rotatedFrame ? _cosAngle : _sinAngle;
      const double cosX = cosA * mx, sinX = sinA * mx, cosY = cosA * my, sinY = sinA * my;
      if (!rotatedFrame) {
        // At angle 90 and scale 1 the stored sine is -1 and the cosine 0, so a, b, c, d become 0,
        // 1, -1, 0 and the distance (dx, dy) turns into (-dy, dx).
        tx = dx * cosX + dy * sinY;
        ty = dy * cosY - dx * sinX;
        a = cosX;
        b = -sinX;
        c = sinY;
        d = cosY;
      } else {
        // The scales change places here because the stored image's x axis runs along the sprite's
        // y axis. At angle 0 and scale 1 the matrix is 0, -1, 1, 0 while tx and ty are simply dx
        // and dy.
        tx = dx * sinX - dy * cosY;
        ty = dx * cosX + dy * sinY;
        a = cosY;
        b = -sinY;
        c = sinX;
        d = cosX;
      }
    }
    _point->set(_point->x - tx, _point->y - ty);
    appendQuad(item, _point->x, _point->y, f.tileID, a, b, c, d, alpha * camera->get_alpha());
  }
}

// Writes one record of doubles: position, tile, the four matrix values, three colour values if
// tinted, and alpha last. The order and length must agree with whatever reads the batch.
void VxSprite::appendQuad(system::layer::DrawStackItem& item, double px, double py, double tileID, double a,
                          double b, double c, double d, double quadAlpha) const {
  // The batch keeps its storage from frame to frame; it grows only past its largest size.
  const std::size_t start = static_cast<std::size_t>(item.position);
  // Seven leading values and alpha make 8; red, green and blue make it 11.
  const std::size_t count = isColored ? 11 : 8;
  if (item.drawData.size() < start + count) item.drawData.resize(start + count);
  // Taken only after the resize, which may move the storage and leave an earlier pointer dangling.
  double* out = item.drawData.data() + start;
  *out++ = px;
  *out++ = py;
  *out++ = tileID;
  *out++ = a;
  *out++ = b;
  *out++ = c;
  *out++ = d;
  if (isColored) {
    *out++ = _red;
    *out++ = _green;
    *out++ = _blue;
  }
  *out = quadAlpha;
  // Position counts doubles, not quads: a plain record begun at 16 ends with position 24. Since
  // drawData is not shrunk, its size says nothing about how much is filled in this frame.
  item.position = static_cast<int32_t>(start + count);
}

bool VxSprite::isOnScreen(Ref<VxCamera> camera) {
  // Without a frame nothing of the sprite can be seen.
  if (!frame) return false;
  return isBoxOnScreen(std::move(camera));
}

// Does the geometric test without asking for a frame, in the same camera coordinates as draw but
// before any rounding.
bool VxSprite::isBoxOnScreen(Ref<VxCamera> camera) {
  // A destroyed sprite has given back its points.
  if (!offset) return false;
  camera = cameraOrDefault(camera);
  if (!usableCamera(camera)) return false;
  double left = x - offset->x - camera->scroll->x * scrollFactor->x;
  double top = y - offset->y - camera->scroll->y * scrollFactor->y;
  double right = 0;
  double bottom = 0;
  // A baked rotation counts as unturned, since the frame shown is an upright rectangle whatever
  // the angle.
  if ((angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1) {
    right = left + frameWidth;
    bottom = top + frameHeight;
  } else {
    // A square around the pivot that holds the frame at any rotation.
    const double reachX = origin->x == _halfWidth
                              ? std::fabs(_halfWidth * scale->x)
                              : std::max(std::fabs(frameWidth * scale->x - origin->x * scale->x),
                                         std::fabs(origin->x * scale->x));
    // The farther of the two edges decides when the pivot is off centre: height 40, origin 10 and
    // scale 1 give a reach of 30. A centred pivot has equal distances, so half the height is
    // enough.
    const double reachY = origin->y == _halfHeight
                              ? std::fabs(_halfHeight * scale->y)
                              : std::max(std::fabs(frameHeight * scale->y - origin->y * scale->y),
                                         std::fabs(origin->y * scale->y));
    // A corner can be away from the pivot by the full reach on both axes at once, thus by up to
    // the square root of two times that reach. A centred 32 by 32 frame reaches 16 * 1.414, about
    // 22.6, in any direction.
    const double reach = std::max(reachX, reachY) * math::VxMath::SQUARE_ROOT_OF_TWO;
    // left first stands for the pivot, right is measured from it, and only then does left move
    // back. Taking the reach off earlier would put right on the pivot itself.
    left += origin->x;
    right = left + reach;
    left -= reach;
    top += origin->y;
    bottom = top + reach;
    top -= reach;
  }
  // Boxes that merely touch a camera edge count as visible, because only strict comparisons
  // reject.
  return !(right < 0 || left > camera->get_width() || bottom < 0 || top > camera->get_height());
}

double VxSprite::set_angle(double value) {
  // Compared before the base class stores the value, and joined with the old flag, so that setting
  // the same angle twice before a draw does not lose the first change.
  _angleChanged = _angleChanged || value != angle;
  return VxObject::set_angle(value);
}

// Position, scale, angle and colour of the target are not taken over. A given target is changed in
// place and returned.
Ref<VxSprite> VxSprite::clone(Ref<VxSprite> target) {
  if (!target) target = runtime::make<VxSprite>();
  return target->loadGraphicFromSprite(self<VxSprite>());
}

Ref<VxSprite> VxSprite::loadGraphicFromSprite(const Ref<VxSprite>& source) {
  // A destroyed sprite has nothing left to load into; a destroyed source nothing to give.
  if (!animation || !source || !source->animation) return self<VxSprite>();
  // The region is cloned because set_pixels edits a region in place; the cached graphic itself is
  // shared by both sprites.
  region = source->region ? source->region->clone() : nullptr;
  bakedRotationAngle = source->bakedRotationAngle;
  set_cachedGraphics(source->cachedGraphics);
  frameWidth = source->frameWidth;
  set_width(frameWidth);
  frameHeight = source->frameHeight;
  set_height(frameHeight);
  if (bakedRotationAngle > 0) {
    set_width(source->get_width());
    set_height(source->get_height());
    centerOffsets();
  }
  updateFrameData();
  resetHelpers();
  antialiasing = source->antialiasing;
  // Comes after updateFrameData, which sets the frame index back to 0.
  animation->copyFrom(source->animation);
  graphicLoaded();
  return self<VxSprite>();
}

// Cuts a graphic into cells of equal size and shows the first one. A cell size of 0 is worked out
// from the bitmap, and animations of the former graphic are dropped.
Ref<VxSprite> VxSprite::loadGraphic(const Dynamic& graphic, bool isStrip, int32_t cellWidth, int32_t cellHeight,
                                    bool unique, const std::optional<std::string>& key) {
  // A destroyed sprite has nothing left to load into.
  if (!animation) return self<VxSprite>();
  bakedRotationAngle = 0;
  // A graphic the cache does not take leaves the sprite as it was.
  const Ref<CachedGraphics> entry = VxG::bitmap->addWithSpaces(graphic, 0, 0, 1, 1, unique, key);
  if (!entry) return self<VxSprite>();
  set_cachedGraphics(entry);
  const int32_t bw = bitmapWidth(entry);
  const int32_t bh = bitmapHeight(entry);

  // For a strip the cell is a square as high as the bitmap: 128 by 32 gives cells of 32 by 32.
  // Without isStrip the same bitmap is one cell of 128 by 32. The limits keep a derived cell
  // inside the bitmap when the strip is higher than wide.
  if (cellWidth == 0) {
    cellWidth = isStrip ? bh : bw;
    if (cellWidth > bw) cellWidth = bw;
  }
  if (cellHeight == 0) {
    cellHeight = isStrip ? cellWidth : bh;
    if (cellHeight > bh) cellHeight = bh;
  }

  if (const Ref<TextureRegion> textureRegion = graphic.as<TextureRegion>(); textureRegion && textureRegion->region) {
    // Cloned because the missing tile sizes are filled in below, and the caller's region should
    // stay as it is. A tile size of 0 means the whole extent of the region.
    region = textureRegion->region->clone();
    if (region->tileWidth > 0)
      cellWidth = region->tileWidth;
    else
      region->tileWidth = region->width;
    if (region->tileHeight > 0)
      cellHeight = region->tileHeight;
    else
      region->tileHeight = region->height;
  } else {
    region = runtime::make<Region>(0, 0, cellWidth, cellHeight);
    region->width = bw;
    region->height = bh;
  }

  // Provisional sizes: updateFrameData replaces them with the source size of the first frame when
  // it has one.
  frameWidth = cellWidth;
  set_width(cellWidth);
  frameHeight = cellHeight;
  set_height(cellHeight);

  // Old animations refer to frames of the former graphic, so they go before the new frames arrive.
  animation->destroyAnimations();
  updateFrameData();
  resetHelpers();
  graphicLoaded();
  return self<VxSprite>();
}

// Draws the image once per angle into a sheet of square cells, so that later turning is a choice
// of frame. The sheet is cached under a key made from the source and its layout, and drawn only
// when that key is new.
Ref<VxSprite> VxSprite::loadRotatedGraphic(const Dynamic& graphic, int32_t rotationCount, int32_t stripFrame,
                                           bool smooth, bool padded, const std::optional<std::string>& key) {
  using platform::geom::Rectangle;
  // A destroyed sprite has nothing left to load into.
  if (!animation) return self<VxSprite>();
  // Fewer than one rotation would divide by zero below.
  rotationCount = std::max(rotationCount, 1);
  // Sixteen rotations give 4 rows and 4 columns. Ten give 3 rows and 4 columns, so two cells are
  // left over, and the loop fills them with turns of 360 and 396 degrees.
  const int32_t sheetRows = runtime::toInt(std::sqrt(static_cast<double>(rotationCount)));

  const Ref<CachedGraphics> source = VxG::bitmap->addWithSpaces(graphic, 0, 0, 1, 1, false, key);
  if (!source || !source->bitmap) return nullptr;
  Ref<BitmapData> image = source->bitmap;
  const Ref<TextureRegion> fromRegion = graphic.as<TextureRegion>();

  if (fromRegion && fromRegion->region) {
    const Region& r = *fromRegion->region;
    const Ref<BitmapData> full = image;
    image = runtime::make<BitmapData>(r.width, r.height);
    _flashRect.setTo(r.startX, r.startY, r.width, r.height);
    image->copyPixels(full, _flashRect, _flashPointZero);
  } else if (stripFrame >= 0) {
    const Ref<BitmapData> full = image;
    const int32_t side = full->get_height();
    const int32_t fullWidth = full->get_width();
    double cutX = static_cast<double>(stripFrame) * side;
    double cutY = 0;
    // The strip is read as squares left to right, wrapping to the next row of squares.
    if (cutX >= fullWidth && fullWidth > 0) {
      cutY = static_cast<double>(runtime::toInt(cutX / fullWidth)) * side;
      cutX = runtime::toInt(std::fmod(cutX, fullWidth));
    }
    image = runtime::make<BitmapData>(side, side);
    _flashRect.setTo(cutX, cutY, side, side);
    image->copyPixels(full, _flashRect, _flashPointZero);
  }

  const int32_t imageWidth = image->get_width();
  const int32_t imageHeight = image->get_height();
  int32_t cell = std::max(imageWidth, imageHeight);
  // Room for the corners of the turned image.
  if (padded) cell = runtime::toInt(cell * 1.5);
  const int32_t sheetColumns = runtime::toInt(std::ceil(static_cast<double>(rotationCount) / sheetRows));
  // Width and height hold the size of the whole sheet for now, since the key and the creation
  // below read them; they are set to the cell size afterwards.
  set_width(static_cast<double>(cell) * sheetColumns);
  set_height(static_cast<double>(cell) * sheetRows);

  std::string sheetKey;
  if (graphic.kind() == Dynamic::Kind::String) {
    sheetKey = graphic.asString();
  } else if (graphic.kind() == Dynamic::Kind::Class) {
    sheetKey = graphic.asClass()->name();
  } else if (graphic.as<BitmapData>() && key) {
    sheetKey = *key;
  } else if (fromRegion && fromRegion->region && fromRegion->data) {
    const Region& r = *fromRegion->region;
    sheetKey = fromRegion->data->key + ":" + std::to_string(r.startX) + ":" + std::to_string(r.startY) + ":" +
               std::to_string(r.width) + ":" + std::to_string(r.height) + ":" + std::to_string(rotationCount);
  } else {
    return nullptr;
  }
  if (!fromRegion)
    sheetKey.append(":").append(std::to_string(stripFrame) + ":" + runtime::formatFloat(get_width()) + "x" +
                                runtime::formatFloat(get_height()) + ":" + std::to_string(rotationCount));

  // Has to be asked before create, which makes an entry under this very key; afterwards the answer
  // could not tell a new sheet from an old one.
  const bool sheetCached = VxG::bitmap->checkCache(sheetKey);
  // The extra columns and rows minus one are the gaps of one pixel between cells: four columns of
  // 30 need 120 + 3 = 123 pixels.
  const Ref<CachedGraphics> sheet =
      VxG::bitmap->create(runtime::toInt(get_width()) + sheetColumns - 1, runtime::toInt(get_height()) + sheetRows - 1,
                          0, true, sheetKey);
  set_cachedGraphics(sheet);
  bakedRotationAngle = 360.0 / rotationCount;

  if (!sheetCached && sheet && sheet->bitmap) {
    const int32_t halfW = runtime::toInt(imageWidth * 0.5);
    const int32_t halfH = runtime::toInt(imageHeight * 0.5);
    const int32_t centre = runtime::toInt(cell * 0.5);
    double turn = 0;
    for (int32_t row = 0; row < sheetRows; ++row) {
      for (int32_t col = 0; col < sheetColumns; ++col) {
        // The order matters: the image centre is moved to zero, turned there, and then moved to
        // the centre of its cell. With a cell of 30 the second column is centred at 15 + 31 = 46.
        _matrix.identity();
        _matrix.translate(-halfW, -halfH);
        _matrix.rotate(turn * kDegToRad);
        _matrix.translate(centre + col * (cell + 1), centre + row * (cell + 1));
        // Advanced after the matrix is set, so the first cell holds the unturned image.
        turn += bakedRotationAngle;
        sheet->bitmap->draw(image, _matrix, std::nullopt, std::nullopt, std::nullopt, smooth);
      }
    }
  }

  frameWidth = frameHeight = cell;
  set_height(cell);
  set_width(cell);
  // The closing pair of ones matches the gap of one pixel left between the cells.
  region = runtime::make<Region>(0, 0, cell, cell, 1, 1);
  region->width = bitmapWidth(sheet);
  region->height = bitmapHeight(sheet);
  antialiasing = smooth;
  updateFrameData();
  // Must follow updateFrameData, which sets the hitbox to the frame size. The hitbox returns to
  // the image without padding, and the offset centres it: image 20 in cell 30 gives 5.
  if (padded) {
    set_width(imageWidth);
    set_height(imageHeight);
    centerOffsets();
  }
  animation->createPrerotated();
  resetHelpers();
  graphicLoaded();
  return self<VxSprite>();
}

// Accepts a cached graphic that already carries atlas data, or atlas data whose image is then
// loaded. Anything else gives null, so callers have to check the result.
Ref<VxSprite> VxSprite::loadGraphicFromTexture(const Dynamic& atlas, bool unique,
                                               const std::optional<std::string>& startFrame) {
  // A destroyed sprite has nothing left to load into.
  if (!animation) return self<VxSprite>();
  bakedRotationAngle = 0;
  if (const Ref<CachedGraphics> entry = atlas.as<CachedGraphics>()) {
    set_cachedGraphics(entry);
    if (!entry->data) return nullptr;
  } else if (const Ref<TexturePackerData> data = atlas.as<TexturePackerData>()) {
    const Ref<CachedGraphics> added =
        VxG::bitmap->addWithSpaces(Dynamic(data->assetName), 0, 0, 1, 1, unique, std::nullopt);
    if (!added) return nullptr;
    set_cachedGraphics(added);
    // Attached before updateFrameData runs, which takes the atlas frames only if the graphic has
    // data.
    added->data = data;
  } else {
    return nullptr;
  }

  // A region without tile sizes makes updateFrameData take the atlas frames.
  region = runtime::make<Region>();
  region->width = bitmapWidth(cachedGraphics);
  region->height = bitmapHeight(cachedGraphics);
  animation->destroyAnimations();
  updateFrameData();
  resetHelpers();
  if (startFrame) animation->set_frameName(*startFrame);
  // The start frame may differ in size from the first one that updateFrameData used, so the hitbox
  // and the origin are taken again from the frame now shown.
  set_width(frameWidth);
  set_height(frameHeight);
  centerOrigin();
  graphicLoaded();
  return self<VxSprite>();
}

Ref<VxSprite> VxSprite::loadRotatedGraphicFromTexture(const Dynamic& atlas, const std::string& frameLabel, int32_t,
                                                      bool smooth, bool) {
  // No turned copies are made: bakedRotationAngle stays 0 after this call, so the angle is applied
  // while drawing. graphicLoaded is called in there and once more below, when the named frame is
  // set.
  if (!loadGraphicFromTexture(atlas)) return nullptr;
  animation->set_frameName(frameLabel);
  antialiasing = smooth;
  graphicLoaded();
  return self<VxSprite>();
}

// Creates a filled bitmap and treats it as a single frame.
Ref<VxSprite> VxSprite::makeGraphic(int32_t graphicWidth, int32_t graphicHeight, uint32_t fill, bool unique,
                                    const std::optional<std::string>& key) {
  // A destroyed sprite has nothing left to load into.
  if (!animation) return self<VxSprite>();
  bakedRotationAngle = 0;
  const Ref<CachedGraphics> entry = VxG::bitmap->create(graphicWidth, graphicHeight, fill, unique, key);
  if (!entry) return self<VxSprite>();
  set_cachedGraphics(entry);
  region = runtime::make<Region>();
  region->width = graphicWidth;
  region->height = graphicHeight;
  // The tile size comes from the bitmap obtained and must not stay 0 on both axes, or
  // updateFrameData could take the region for an atlas.
  frameWidth = region->tileWidth = bitmapWidth(entry);
  set_width(frameWidth);
  frameHeight = region->tileHeight = bitmapHeight(entry);
  set_height(frameHeight);
  animation->destroyAnimations();
  updateFrameData();
  resetHelpers();
  graphicLoaded();
  return self<VxSprite>();
}

// Empty hook that the load methods and makeGraphic call last, when frame, hitbox and origin are
// set. set_pixels does not call it.
void VxSprite::graphicLoaded() {}

// Leaves the hitbox alone. It sets the rectangle that getVxFrameBitmapData copies and colours, so
// it has to follow each change of the frame size.
void VxSprite::resetSize() { _flashRect.setTo(0, 0, frameWidth, frameHeight); }

// Frames of an atlas can differ in size, so set_frame calls this to let the frame size follow the
// frame given.
void VxSprite::resetFrameSize() {
  if (frame && frame->sourceSize) {
    frameWidth = runtime::toInt(frame->sourceSize->x);
    frameHeight = runtime::toInt(frame->sourceSize->y);
  }
  resetSize();
}

// Overwrites any hitbox set earlier, which is why a loader that wants another one sets it after
// updateFrameData.
void VxSprite::resetSizeFromFrame() {
  set_width(frameWidth);
  set_height(frameHeight);
}

// Changes the scale only; updateHitbox brings the hitbox in line. A frame of 32 by 16 with targets
// 64 and 0 gets scale 2 on both axes and shows as 64 by 32.
void VxSprite::setGraphicSize(int32_t targetWidth, int32_t targetHeight) {
  if (targetWidth <= 0 && targetHeight <= 0) return;
  const double fitX = static_cast<double>(targetWidth) / frameWidth;
  const double fitY = static_cast<double>(targetHeight) / frameHeight;
  scale->set(fitX, fitY);
  // One given side keeps the aspect ratio.
  if (targetWidth <= 0)
    scale->set_x(fitY);
  else if (targetHeight <= 0)
    scale->set_y(fitX);
}

void VxSprite::updateHitbox() {
  const double scaledW = frameWidth * scale->x;
  const double scaledH = frameHeight * scale->y;
  set_width(scaledW);
  set_height(scaledH);
  // Moves the hitbox onto the scaled picture, which grows around its centre. A frame of 32 at
  // scale 2 gives width 64 and offset -16, so the drawn left edge is x + 16 + 16 - 32 = x.
  offset->set(-0.5 * (scaledW - frameWidth), -0.5 * (scaledH - frameHeight));
  centerOrigin();
}

// Needs the final frame size and the graphic in place. The half sizes let isBoxOnScreen recognise
// a centred pivot without working out both edges.
void VxSprite::resetHelpers() {
  resetSize();
  _flashRect2.setTo(0, 0, bitmapWidth(cachedGraphics), bitmapHeight(cachedGraphics));
  centerOrigin();
  _halfWidth = frameWidth * 0.5;
  _halfHeight = frameHeight * 0.5;
}

// Paints into the cached bitmap, so other sprites using the same graphic are affected too. The
// destination counts from the start of this sprite's region.
void VxSprite::stamp(const Ref<VxSprite>& source, int32_t destX, int32_t destY) {
  // A destroyed source has given back its origin and scale.
  if (!source || !source->animation) return;
  // Builds the source's pixels if they are stale, after loading the default image if it has no
  // graphic at all.
  source->calcFrame(true);
  const Ref<BitmapData> brush = source->framePixels;
  // A source without a frame has no pixels to give; a sprite without a graphic nothing to take them.
  if (!brush || !cachedGraphics || !cachedGraphics->bitmap || !region) return;
  BitmapData& target = *cachedGraphics->bitmap;
  if (isSimpleRenderBlit()) {
    _flashPoint.setTo(destX + region->startX, destY + region->startY);
    _flashRect2.width = brush->get_width();
    _flashRect2.height = brush->get_height();
    target.copyPixels(brush, _flashRect2, _flashPoint, nullptr, std::nullopt, true);
    // The rectangle was lent to the brush size and is set back here to cover the whole bitmap, as
    // resetHelpers leaves it.
    _flashRect2.width = target.get_width();
    _flashRect2.height = target.get_height();
  } else {
    // Scale and turn are applied around the source's origin: it is moved to zero first and added
    // back with the destination at the end.
    _matrix.identity();
    _matrix.translate(-source->origin->x, -source->origin->y);
    _matrix.scale(source->scale->x, source->scale->y);
    if (source->angle != 0) _matrix.rotate(source->angle * kDegToRad);
    _matrix.translate(destX + region->startX + source->origin->x, destY + region->startY + source->origin->y);
    target.draw(brush, _matrix, std::nullopt, source->blend, std::nullopt, source->antialiasing);
  }
  // Bitmaps cut earlier from the sheet still show the old pixels, so they are dropped.
  resetFrameBitmapDatas();
}

void VxSprite::drawFrame(bool) { calcFrame(true); }

// With a frame 32 wide and a hitbox of 20 the offset becomes 6. dedaPosition also adds 6 to x, and
// since drawing subtracts the offset, the picture stays where it would be with a zero offset.
void VxSprite::centerOffsets(bool dedaPosition) {
  offset->set_x((frameWidth - get_width()) * 0.5);
  offset->set_y((frameHeight - get_height()) * 0.5);
  if (dedaPosition) {
    set_x(x + offset->x);
    set_y(y + offset->y);
  }
}

void VxSprite::centerOrigin() { origin->set(frameWidth * 0.5, frameHeight * 0.5); }

// Compares all 32 bits, so a pixel of the same colour but another alpha is left alone. Positions
// are in bitmap coordinates and the points come from the pool; without collectPositions the result
// is null, without a match it is an empty list.
Ref<std::vector<Ref<VxPoint>>> VxSprite::replaceColor(uint32_t oldColor, uint32_t newColor,
                                                       bool collectPositions) {
  Ref<std::vector<Ref<VxPoint>>> positions;
  if (collectPositions) positions = std::make_shared<std::vector<Ref<VxPoint>>>();
  if (!cachedGraphics || !cachedGraphics->bitmap || !region) return positions;
  BitmapData& bitmap = *cachedGraphics->bitmap;
  bitmap.lock();
  // The region's width and height serve as end coordinates.
  for (int32_t row = region->startY; row < region->height; ++row) {
    for (int32_t column = region->startX; column < region->width; ++column) {
      if (bitmap.getPixel32(column, row) != oldColor) continue;
      bitmap.setPixel32(column, row, newColor);
      dirty = true;
      if (positions) positions->push_back(VxPoint::get(column, row));
    }
  }
  bitmap.unlock();
  resetFrameBitmapDatas();
  return positions;
}

void VxSprite::setColorTransform(double redMul, double greenMul, double blueMul, double alphaMul, double redAdd,
                                 double greenAdd, double blueAdd, double alphaAdd) {
  auto channel = [](double mul) {
    // Adding a half before floor rounds to the nearest step: 0.5 gives 128. Multipliers outside 0
    // to 1 are limited for the colour, while the transform below keeps them as given.
    const int32_t v = runtime::toInt(std::floor(255 * mul + 0.5));
    return static_cast<uint32_t>(std::clamp(v, 0, 255));
  };
  set_color(channel(redMul) << 16 | channel(greenMul) << 8 | channel(blueMul));
  set_alpha(alphaMul);
  // Assigned after set_color and set_alpha, since both may run updateColorTransform, which writes
  // the multipliers.
  colorTransform = ColorTransform(redMul, greenMul, blueMul, alphaMul, redAdd, greenAdd, blueAdd, alphaAdd);
  // Worked out again because updateColorTransform looks only at alpha and colour, and would miss a
  // transform that only adds.
  useColorTransform = alpha != 1 || color != 0xFFFFFF || redAdd != 0 || greenAdd != 0 || blueAdd != 0 ||
                      alphaAdd != 0;
  dirty = true;
}

// Splits the colour into multipliers from 0 to 1: 0xFF8000 gives 1, about 0.502, and 0. The
// additive parts are left untouched.
void VxSprite::updateColorTransform() {
  if (alpha != 1 || color != 0xFFFFFF) {
    const double r = (color >> 16 & 0xFF) / 255.0;
    const double g = (color >> 8 & 0xFF) / 255.0;
    const double b = (color & 0xFF) / 255.0;
    if (!colorTransform) colorTransform = ColorTransform();
    colorTransform->redMultiplier = r;
    colorTransform->greenMultiplier = g;
    colorTransform->blueMultiplier = b;
    colorTransform->alphaMultiplier = alpha;
    useColorTransform = true;
  } else {
    if (colorTransform) {
      colorTransform->redMultiplier = colorTransform->greenMultiplier = colorTransform->blueMultiplier =
          colorTransform->alphaMultiplier = 1;
    }
    useColorTransform = false;
  }
  dirty = true;
}

// Looks up the pixel in the plain frame, without applying scale or angle. putWeak is called once
// on each way out.
bool VxSprite::pixelsOverlapPoint(const Ref<VxPoint>& point, int32_t alphaThreshold, Ref<VxCamera> camera) {
  camera = cameraOrDefault(camera);
  if (!frame || !offset || !usableCamera(camera)) {
    point->putWeak();
    return false;
  }
  getScreenXY(_point, camera);
  _point->set(_point->x - offset->x, _point->y - offset->y);
  // The point is read here for the last time, before it may go back to the pool.
  _flashPoint.setTo(point->x - camera->scroll->x - _point->x, point->y - camera->scroll->y - _point->y);
  point->putWeak();
  // The right and bottom edges lie one pixel past the frame.
  if (!frame || _flashPoint.x < 0 || _flashPoint.x >= frameWidth || _flashPoint.y < 0 ||
      _flashPoint.y >= frameHeight)
    return false;
  getVxFrameBitmapData();
  if (!framePixels) return false;
  // Alpha is the top byte of the 32-bit pixel. The comparison below is inclusive, so a threshold
  // of 0 accepts a fully transparent pixel within the frame.
  const uint32_t pixelAlpha =
      framePixels->getPixel32(runtime::toInt(_flashPoint.x), runtime::toInt(_flashPoint.y)) >> 24;
  return alphaThreshold <= pixelAlpha * alpha;
}

// Makes sure there is a graphic, and builds the pixels only on request; drawing quads does not
// need them.
void VxSprite::calcFrame(bool buildPixels) {
  if (!cachedGraphics) loadGraphic(Dynamic(&vxsprite::GraphicDefault::staticClass()));
  if (!buildPixels) return;
  getVxFrameBitmapData();
}

void VxSprite::updateFrameData() {
  if (!cachedGraphics) return;
  const Ref<system::layer::TileSheetData> sheet = cachedGraphics->get_tilesheet();
  // Atlas frames need both the data and a region without tile sizes. A region with a tile size is
  // cut into a grid even if the graphic carries atlas data.
  if (cachedGraphics->data && region && region->tileWidth == 0 && region->tileHeight == 0)
    framesData = sheet->getTexturePackerFrames(cachedGraphics->data);
  else if (region)
    framesData = sheet->getSpriteSheetFrames(region, std::nullopt);
  else
    framesData = nullptr;
  frames = framesData && framesData->frames ? static_cast<int32_t>(framesData->frames->size()) : 0;
  animation->set_frameIndex(0);
  // With no frames the frame becomes null, which draw and isOnScreen take as nothing to show.
  set_frame(frames > 0 ? framesData->frames->front() : nullptr);
  resetSizeFromFrame();
}

Ref<VxSprite::BitmapData> VxSprite::getVxFrameBitmapData() {
  // Without a frame, or with nothing changed, the last bitmap is returned, which can be null if
  // none was built yet.
  if (!frame || !dirty) return framePixels;
  if (!flipX && !flipY && frame->type == VxFrameType::REGULAR) {
    framePixels = frame->paintOnBitmap(framePixels);
  } else {
    Ref<BitmapData> source;
    if (flipX && flipY)
      source = frame->getHVReversedBitmap();
    else if (flipX)
      source = frame->getHReversedBitmap();
    else if (flipY)
      source = frame->getVReversedBitmap();
    else
      source = frame->getBitmap();
    // The bitmap is kept while its size fits the frame; otherwise the old one is disposed of
    // before it is replaced.
    if (!framePixels || framePixels->get_width() != frameWidth || framePixels->get_height() != frameHeight) {
      if (framePixels) framePixels->dispose();
      framePixels = runtime::make<BitmapData>(runtime::toInt(frame->sourceSize->x),
                                              runtime::toInt(frame->sourceSize->y));
    }
    framePixels->copyPixels(source, _flashRect, _flashPointZero);
  }
  // Applied to pixels freshly copied from the frame, so repeated rebuilds do not multiply the tint
  // again, and the frame's own bitmap keeps its colours.
  if (useColorTransform && colorTransform) framePixels->colorTransform(_flashRect, *colorTransform);
  dirty = false;
  return framePixels;
}

// Middle of the unscaled frame placed at x and y, without the offset. A given point is filled and
// returned, otherwise one is taken from the pool for the caller.
Ref<VxPoint> VxSprite::getGraphicMidpoint(Ref<VxPoint> result) {
  if (!result) result = VxPoint::get();
  return result->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
}

// The frame bitmaps belong to the tilesheet of the graphic, so they are cut anew for other sprites
// that use it as well.
void VxSprite::resetFrameBitmapDatas() {
  if (cachedGraphics) cachedGraphics->get_tilesheet()->destroyFrameBitmapDatas();
}

bool VxSprite::isSimpleRender(const Ref<VxCamera>&) { return isSimpleRenderTile(); }

// Stricter than the tile test: a blend mode also rules out the plain pixel copy, and so does
// rendering that is not pixel perfect. Without a camera an unset pixelPerfectRender counts as
// true.
bool VxSprite::isSimpleRenderBlit(const Ref<VxCamera>& camera) {
  if (!((angle == 0 || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1 && !blend)) return false;
  if (camera) return isPixelPerfectRender(camera);
  return pixelPerfectRender ? *pixelPerfectRender : true;
}

bool VxSprite::isSimpleRenderTile() {
  // A frame with an angle of its own needs the full matrix even when the sprite's angle is 0.
  const double extra = frame ? frame->additionalAngle : 0;
  return ((angle == 0 && extra == 0) || bakedRotationAngle > 0) && scale->x == 1 && scale->y == 1;
}

// Only records the choice; the flip takes effect when set_facing is next called with this
// direction. A second call for the same direction replaces the first.
void VxSprite::setFacingFlip(int32_t direction, bool mirrorX, bool mirrorY) {
  _facingFlip[direction] = FacingFlip{mirrorX, mirrorY};
}

// Gives the whole bitmap of the graphic, not just the current frame.
Ref<VxSprite::BitmapData> VxSprite::get_pixels() { return cachedGraphics ? cachedGraphics->bitmap : nullptr; }

Ref<VxSprite::BitmapData> VxSprite::set_pixels(const Ref<BitmapData>& bitmap) {
  // No bitmap leaves the sprite as it was; so does a destroyed sprite.
  if (!bitmap || !animation) return bitmap;
  // A bitmap the cache already knows keeps its entry; otherwise it is added under a new unique
  // key.
  if (const std::optional<std::string> cacheKey = VxG::bitmap->getCacheKeyFor(bitmap)) {
    set_cachedGraphics(VxG::bitmap->get(*cacheKey));
  } else {
    const std::string key = VxG::bitmap->getUniqueKey();
    set_cachedGraphics(VxG::bitmap->addWithSpaces(Dynamic(bitmap), 0, 0, 1, 1, false, key));
    // Only now that this sprite counts as a user: an unused entry would go at once.
    if (cachedGraphics) cachedGraphics->set_destroyOnNoUse(true);
  }
  if (!region) region = runtime::make<Region>();
  // The region is changed in place to cover the whole bitmap as one single frame without gaps.
  region->startX = region->startY = 0;
  region->width = region->tileWidth = bitmap->get_width();
  region->height = region->tileHeight = bitmap->get_height();
  region->spacingX = region->spacingY = 0;
  frameWidth = bitmap->get_width();
  set_width(frameWidth);
  frameHeight = bitmap->get_height();
  set_height(frameHeight);
  animation->destroyAnimations();
  updateFrameData();
  resetHelpers();
  // A bitmap that was already cached may have been edited since its frames were cut, so those
  // copies are discarded.
  resetFrameBitmapDatas();
  return bitmap;
}

// A null value falls back to the first frame if there are any, so the returned frame can differ
// from the one passed in.
Ref<VxSprite::VxFrame> VxSprite::set_frame(const Ref<VxFrame>& value) {
  frame = value;
  if (frame) {
    resetFrameSize();
    dirty = true;
  } else if (framesData && framesData->frames && !framesData->frames->empty()) {
    frame = framesData->frames->front();
    dirty = true;
  }
  return frame;
}

int32_t VxSprite::set_facing(int32_t direction) {
  // A direction without a recorded flip leaves the current mirroring as it is and is only stored.
  const auto found = _facingFlip.find(direction);
  if (found != _facingFlip.end()) {
    set_flipX(found->second.x);
    set_flipY(found->second.y);
  }
  return facing = direction;
}

double VxSprite::set_alpha(double value) {
  value = std::max(0.0, std::min(1.0, value));
  // An unchanged value returns early and so spares a rebuild of the frame pixels.
  if (value == alpha) return alpha;
  alpha = value;
  updateColorTransform();
  return alpha;
}

uint32_t VxSprite::set_color(uint32_t value) {
  // Drops the alpha byte, so 0xFF00FF00 is stored as 0x00FF00; transparency is set through alpha
  // alone.
  value &= 0xFFFFFF;
  if (value == color) return color;
  // Stored before updateColorTransform, which reads the field.
  color = value;
  updateColorTransform();
  _red = (color >> 16) / 255.0;
  _green = (color >> 8 & 0xFF) / 255.0;
  _blue = (color & 0xFF) / 255.0;
  // White would change nothing, so it uses the shorter quad record without colour values.
  isColored = color < 0xFFFFFF;
  return color;
}

// _blendInt serves the quads and blend the bitmap drawing in stamp. Modes other than the three
// listed leave _blendInt at 0, though blend still keeps them.
std::optional<VxSprite::BlendMode> VxSprite::set_blend(std::optional<BlendMode> value) {
  _blendInt = 0;
  if (value) {
    switch (*value) {
      case BlendMode::ADD: _blendInt = Tilesheet::TILE_BLEND_ADD; break;
      case BlendMode::MULTIPLY: _blendInt = Tilesheet::TILE_BLEND_MULTIPLY; break;
      case BlendMode::SCREEN: _blendInt = Tilesheet::TILE_BLEND_SCREEN; break;
      default: break;
    }
  }
  return blend = value;
}

Ref<VxSprite::CachedGraphics> VxSprite::set_cachedGraphics(const Ref<CachedGraphics>& value) {
  // Needs both the old and the new graphic, so it runs before the field is overwritten.
  CachedGraphics::handOverUse(cachedGraphics, value);
  return cachedGraphics = value;
}

bool VxSprite::set_flipX(bool value) {
  // The sign mirrors the quads at the next draw, while dirty makes the separately built pixels be
  // mirrored too.
  _facingHorizontalMult = value ? -1 : 1;
  if (value != flipX) dirty = true;
  return flipX = value;
}

bool VxSprite::set_flipY(bool value) {
  _facingVerticalMult = value ? -1 : 1;
  if (value != flipY) dirty = true;
  return flipY = value;
}

}  // namespace vorn
