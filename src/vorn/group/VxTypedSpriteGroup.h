#pragma once
// A sprite that owns a group of sprites and makes them behave as one object.
// It draws nothing of its own: its position, angle, alpha, facing, flips,
// colour, blend, object flags, cameras and its offset, origin, scale and
// scroll-factor points are handed on to the members whenever they change,
// and the group operations are forwarded to the inner group. A member added
// is moved by the group's position, and from then on moves with it.
//
// Every member-side write goes through the member's own setter, so a member
// that is itself a sprite group hands the change on in turn. The group's own
// fields are stored directly unless a setter says otherwise. The inner group
// and its members belong to the sprite group and are destroyed with it.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxSprite.h"
#include "vorn/VxType.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/group/VxTypedGroupIterator.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/VxSort.h"

namespace vorn::group {

// The part of every sprite group that does not depend on its member type, so
// that overlap tests and the quad tree can reach the inner group.
class VxTypedSpriteGroupBase : public VxSprite {
 public:
  // Null after destroy.
  virtual runtime::Ref<VxTypedGroupBase> innerGroup() const = 0;
};

template <class T>
class VxTypedSpriteGroup : public VxTypedSpriteGroupBase {
 public:
  using Group = VxTypedGroup<T>;
  using Members = typename Group::Members;
  using Sprite = runtime::Ref<VxSprite>;
  using Point = runtime::Ref<math::VxPoint>;
  using Cameras = runtime::Ref<CameraList>;
  using Blend = std::optional<BlendMode>;
  template <class V>
  using Transform = runtime::Callback<void(Sprite, V)>;

  runtime::Ref<Group> group;      // null after destroy
  runtime::Ref<Members> _sprites;  // the inner group's member array itself
  // Set only while setPosition stores the group's own position.
  bool _skipTransformChildren = false;

  static const runtime::ClassInfo& staticClass();
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

  // A maximum size of 0 leaves the inner group unbounded.
  void init(double x = 0, double y = 0, int32_t maxSize = 0) {
    _skipTransformChildren = false;
    VxSprite::init(x, y);
    group = runtime::make<Group>(maxSize);
    _sprites = group->members;
  }

  // Takes the place of the object's and the sprite's: no previous position,
  // work point, animation controller or drawing scratch.
  void initVars() override {
    vornType = VxType::SPRITEGROUP;
    offset = pointWith(&VxTypedSpriteGroup::offsetCallback);
    origin = pointWith(&VxTypedSpriteGroup::originCallback);
    scale = pointWith(&VxTypedSpriteGroup::scaleCallback);
    scrollFactor = pointWith(&VxTypedSpriteGroup::scrollFactorCallback);
    scale->set(1, 1);
    scrollFactor->set(1, 1);
    velocity = math::VxPoint::get();
    acceleration = math::VxPoint::get();
    drag = math::VxPoint::get();
    maxVelocity = math::VxPoint::get(10000, 10000);
  }

  void destroy() override {
    using util::VxDestroyUtil;
    offset = VxDestroyUtil::destroy(offset);
    origin = VxDestroyUtil::destroy(origin);
    scale = VxDestroyUtil::destroy(scale);
    scrollFactor = VxDestroyUtil::destroy(scrollFactor);
    group = VxDestroyUtil::destroy(group);
    _sprites = nullptr;
    VxSprite::destroy();
  }

  // Kills the group through its own setters (reaching the existing members),
  // then the inner group.
  void kill() override {
    VxBasic::kill();
    if (group) group->kill();
  }

  // Members that the kill reached stay dead: they no longer exist to be told.
  void revive() override {
    VxBasic::revive();
    if (group) group->revive();
  }

  void update() override {
    if (group) group->update();
    // Written through the group's own setters, so the members move and turn along.
    if (moves) updateMotion();
  }

  void draw() override {
    if (group) group->draw();
  }

  // The transform family: function(member, value) for every present member that exists.
  virtual void transformChildren_platform_display_BlendMode(const Transform<Blend>& function, Blend value) {
    transformChildren(function, value);
  }
  virtual void transformChildren_Int(const Transform<int32_t>& function, int32_t value) {
    transformChildren(function, value);
  }
  virtual void transformChildren_Float(const Transform<double>& function, double value) {
    transformChildren(function, value);
  }
  virtual void transformChildren_Bool(const Transform<bool>& function, bool value) {
    transformChildren(function, value);
  }
  virtual void transformChildren_Array_vorn_VxCamera(const Transform<Cameras>& function, Cameras value) {
    transformChildren(function, value);
  }
  // Several functions with their values in one pass; fewer values than functions does nothing.
  virtual void multiTransformChildren_Float(const std::vector<Transform<double>>& functions,
                                            const std::vector<double>& values) {
    if (!group || values.size() < functions.size()) return;
    for (std::size_t i = 0; _sprites && i < _sprites->size(); ++i) {
      const runtime::Ref<T> member = (*_sprites)[i];
      if (!member || !member->get_exists()) continue;
      for (std::size_t j = 0; j < functions.size(); ++j) functions[j](member, values[j]);
    }
  }
  virtual void transformChildren_vorn_math_VxPoint(const Transform<Point>& function, Point value) {
    transformChildren(function, value);
  }

  // Moves the sprite by the group's position, multiplies its alpha by the
  // group's and gives it the group's scroll factor and cameras, then adds it
  // to the inner group (also when the inner group does not store it).
  virtual runtime::Ref<T> add(const runtime::Ref<T>& sprite) {
    if (!sprite) return nullptr;
    if (!group) return sprite;
    sprite->set_x(sprite->get_x() + x);
    sprite->set_y(sprite->get_y() + y);
    sprite->set_alpha(sprite->get_alpha() * alpha);
    sprite->scrollFactor->set_x(scrollFactor->x);
    sprite->scrollFactor->set_y(scrollFactor->y);
    sprite->set_cameras(_cameras);
    return group->add(sprite);
  }

  // Forwarded group operations; none applies the group's transform.
  virtual runtime::Ref<T> recycle(const runtime::ClassInfo* objectClass = nullptr,
                                  const runtime::DynArray& constructorArgs = {}, bool force = false) {
    return group ? group->recycle(objectClass, constructorArgs, force) : nullptr;
  }
  virtual runtime::Ref<T> remove(const runtime::Ref<T>& sprite, bool splice = false) {
    return group ? group->remove(sprite, splice) : nullptr;
  }
  virtual runtime::Ref<T> replace(const runtime::Ref<T>& oldSprite, const runtime::Ref<T>& newSprite) {
    return group ? group->replace(oldSprite, newSprite) : nullptr;
  }
  virtual void sort(const typename Group::Comparator& comparator, int32_t order = util::VxSort::ASCENDING) {
    if (group) group->sort(comparator, order);
  }
  virtual runtime::Ref<T> getFirstAvailable(const runtime::ClassInfo* objectClass = nullptr, bool force = false) {
    return group ? group->getFirstAvailable(objectClass, force) : nullptr;
  }
  virtual int32_t getFirstNull() { return group ? group->getFirstNull() : -1; }
  virtual runtime::Ref<T> getFirstExisting() { return group ? group->getFirstExisting() : nullptr; }
  virtual runtime::Ref<T> getFirstAlive() { return group ? group->getFirstAlive() : nullptr; }
  virtual runtime::Ref<T> getFirstDead() { return group ? group->getFirstDead() : nullptr; }
  virtual int32_t countLiving() { return group ? group->countLiving() : -1; }
  virtual int32_t countDead() { return group ? group->countDead() : -1; }
  virtual runtime::Ref<T> getRandom(int32_t start = 0, int32_t length = 0) {
    return group ? group->getRandom(start, length) : nullptr;
  }
  virtual runtime::Ref<VxTypedGroupIterator<T>> iterator(typename Group::Filter filter = nullptr) {
    return runtime::make<VxTypedGroupIterator<T>>(group ? group->members : nullptr, std::move(filter));
  }
  virtual void forEach(const typename Group::Function& function, bool recurse = false) {
    if (group) group->forEach(function, recurse);
  }
  virtual void forEachAlive(const typename Group::Function& function, bool recurse = false) {
    if (group) group->forEachAlive(function, recurse);
  }
  virtual void forEachDead(const typename Group::Function& function, bool recurse = false) {
    if (group) group->forEachDead(function, recurse);
  }
  virtual void forEachExists(const typename Group::Function& function, bool recurse = false) {
    if (group) group->forEachExists(function, recurse);
  }
  virtual void forEachOfType(const runtime::ClassInfo* objectClass, const typename Group::Function& function,
                             bool recurse = false) {
    if (group) group->forEachOfType(objectClass, function, recurse);
  }
  virtual void clear() {
    if (group) group->clear();
  }
  virtual int32_t get_length() const { return group ? group->length : 0; }
  virtual int32_t get_maxSize() const { return group ? group->get_maxSize() : 0; }
  virtual int32_t set_maxSize(int32_t size) { return group ? group->set_maxSize(size) : size; }
  virtual runtime::Ref<Members> get_members() const { return group ? group->members : nullptr; }

  // Every existing member moves by the difference, in one pass, whether the
  // group itself exists or not.
  void setPosition(double newX = 0, double newY = 0) override {
    multiTransformChildren_Float({floatTransform(&VxTypedSpriteGroup::xTransform),
                                  floatTransform(&VxTypedSpriteGroup::yTransform)},
                                 {newX - x, newY - y});
    _skipTransformChildren = true;
    set_x(newX);
    set_y(newY);
    _skipTransformChildren = false;
  }

  // Revives the group and places every member, existing or not, exactly at (x, y).
  void reset(double atX, double atY) override {
    revive();
    setPosition(atX, atY);
    eachPresent([&](const runtime::Ref<T>& member) { member->reset(atX, atY); });
  }

  runtime::Ref<VxSprite> clone(runtime::Ref<VxSprite> target = nullptr) override {
    runtime::Ref<VxTypedSpriteGroup> copy = std::dynamic_pointer_cast<VxTypedSpriteGroup>(target);
    if (!copy) copy = runtime::make<VxTypedSpriteGroup>(0, 0, get_maxSize());
    copy->set_maxSize(get_maxSize());
    eachPresent([&](const runtime::Ref<T>& member) { copy->add(std::dynamic_pointer_cast<T>(member->clone())); });
    return copy;
  }

  bool isOnScreen(runtime::Ref<VxCamera> camera = nullptr) override {
    return anyVisible([&](const runtime::Ref<T>& m) { return m->isOnScreen(camera); });
  }
  bool overlapsPoint(const Point& point, bool inScreenSpace = false,
                     const runtime::Ref<VxCamera>& camera = nullptr) override {
    return anyVisible([&](const runtime::Ref<T>& m) { return m->overlapsPoint(point, inScreenSpace, camera); });
  }
  bool pixelsOverlapPoint(const Point& point, int32_t alphaThreshold = 0xFF,
                          runtime::Ref<VxCamera> camera = nullptr) override {
    return anyVisible([&](const runtime::Ref<T>& m) { return m->pixelsOverlapPoint(point, alphaThreshold, camera); });
  }

  runtime::Ref<std::vector<Point>> replaceColor(uint32_t oldColor, uint32_t newColor,
                                                bool collectPositions = false) override {
    runtime::Ref<std::vector<Point>> positions;
    if (collectPositions) positions = std::make_shared<std::vector<Point>>();
    eachPresent([&](const runtime::Ref<T>& member) {
      const runtime::Ref<std::vector<Point>> found = member->replaceColor(oldColor, newColor, collectPositions);
      if (positions && found) positions->insert(positions->end(), found->begin(), found->end());
    });
    return positions;
  }

  // The extent of every present member, existing or not; 0 without any.
  double get_width() const override {
    return extent([](const T& m) { return m.get_x(); }, [](const T& m) { return m.get_width(); });
  }
  double get_height() const override {
    return extent([](const T& m) { return m.get_y(); }, [](const T& m) { return m.get_height(); });
  }
  // The size always comes from the members.
  double set_width(double value) override { return value; }
  double set_height(double value) override { return value; }

  // The property setters: each compares first (a NaN counts as different)
  // and hands a change on only then.
  double set_x(double value) override {
    if (value != x && exists && !_skipTransformChildren)
      transformChildren_Float(floatTransform(&VxTypedSpriteGroup::xTransform), value - x);
    return x = value;
  }
  double set_y(double value) override {
    if (value != y && exists && !_skipTransformChildren)
      transformChildren_Float(floatTransform(&VxTypedSpriteGroup::yTransform), value - y);
    return y = value;
  }
  double set_angle(double value) override {
    if (value != angle && exists)
      transformChildren_Float(floatTransform(&VxTypedSpriteGroup::angleTransform), value - angle);
    return angle = value;
  }
  // Clamped to 0..1; members are scaled by new / old, by 0 from an alpha of 0.
  double set_alpha(double value) override {
    if (value > 1)
      value = 1;
    else if (value < 0)
      value = 0;
    if (value != alpha && exists) {
      const double factor = alpha > 0 ? value / alpha : 0;
      transformChildren_Float(floatTransform(&VxTypedSpriteGroup::alphaTransform), factor);
    }
    return alpha = value;
  }
  int32_t set_facing(int32_t value) override {
    if (value != facing && exists)
      transformChildren_Int([this](Sprite m, int32_t v) { facingTransform(m, v); }, value);
    return facing = value;
  }
  uint32_t set_color(uint32_t value) override {
    if (value != color && exists)
      transformChildren_Int([this](Sprite m, int32_t v) { gColorTransform(m, v); }, static_cast<int32_t>(value));
    return color = value;
  }
  bool set_flipX(bool value) override {
    if (value != flipX && exists) transformBool(&VxTypedSpriteGroup::flipXTransform, value);
    return flipX = value;
  }
  bool set_flipY(bool value) override {
    if (value != flipY && exists) transformBool(&VxTypedSpriteGroup::flipYTransform, value);
    return flipY = value;
  }
  bool set_moves(bool value) override {
    if (value != moves && exists) transformBool(&VxTypedSpriteGroup::movesTransform, value);
    return moves = value;
  }
  bool set_immovable(bool value) override {
    if (value != immovable && exists) transformBool(&VxTypedSpriteGroup::immovableTransform, value);
    return immovable = value;
  }
  bool set_solid(bool value) override {
    if (value != get_solid() && exists) transformBool(&VxTypedSpriteGroup::solidTransform, value);
    return VxObject::set_solid(value);
  }
  bool set_pixelPerfectRender(bool value) override {
    if ((!pixelPerfectRender || value != *pixelPerfectRender) && exists)
      transformBool(&VxTypedSpriteGroup::pixelPerfectTransform, value);
    return VxObject::set_pixelPerfectRender(value);
  }
  bool set_visible(bool value) override {
    if (value != visible && exists) transformBool(&VxTypedSpriteGroup::visibleTransform, value);
    return VxBasic::set_visible(value);
  }
  bool set_active(bool value) override {
    if (value != active && exists) transformBool(&VxTypedSpriteGroup::activeTransform, value);
    return VxBasic::set_active(value);
  }
  bool set_alive(bool value) override {
    if (value != alive && exists) transformBool(&VxTypedSpriteGroup::aliveTransform, value);
    return VxBasic::set_alive(value);
  }
  bool set_exists(bool value) override {
    if (value != exists) transformBool(&VxTypedSpriteGroup::existsTransform, value);
    return VxBasic::set_exists(value);
  }
  Blend set_blend(Blend value) override {
    if (value != blend && exists)
      transformChildren_platform_display_BlendMode([this](Sprite m, Blend v) { blendTransform(m, v); }, value);
    return blend = value;
  }
  Cameras set_cameras(const Cameras& value) override {
    if (value != _cameras)
      transformChildren_Array_vorn_VxCamera([this](Sprite m, Cameras v) { camerasTransform(m, v); }, value);
    return VxBasic::set_cameras(value);
  }

  // The per-property transforms that the setters and points hand on.
  virtual void xTransform(Sprite member, double dx) { member->set_x(member->get_x() + dx); }
  virtual void yTransform(Sprite member, double dy) { member->set_y(member->get_y() + dy); }
  virtual void angleTransform(Sprite member, double d) { member->set_angle(member->get_angle() + d); }
  virtual void alphaTransform(Sprite member, double factor) { member->set_alpha(member->get_alpha() * factor); }
  virtual void facingTransform(Sprite member, int32_t value) { member->set_facing(value); }
  virtual void flipXTransform(Sprite member, bool value) { member->set_flipX(value); }
  virtual void flipYTransform(Sprite member, bool value) { member->set_flipY(value); }
  virtual void movesTransform(Sprite member, bool value) { member->set_moves(value); }
  virtual void pixelPerfectTransform(Sprite member, bool value) { member->set_pixelPerfectRender(value); }
  virtual void gColorTransform(Sprite member, int32_t value) { member->set_color(static_cast<uint32_t>(value)); }
  virtual void blendTransform(Sprite member, Blend value) { member->set_blend(value); }
  virtual void immovableTransform(Sprite member, bool value) { member->set_immovable(value); }
  virtual void visibleTransform(Sprite member, bool value) { member->set_visible(value); }
  virtual void activeTransform(Sprite member, bool value) { member->set_active(value); }
  virtual void solidTransform(Sprite member, bool value) { member->set_solid(value); }
  virtual void aliveTransform(Sprite member, bool value) { member->set_alive(value); }
  virtual void existsTransform(Sprite member, bool value) { member->set_exists(value); }
  virtual void camerasTransform(Sprite member, Cameras value) { member->set_cameras(value); }
  virtual void offsetTransform(Sprite member, Point p) { copyPoint(member->offset, p); }
  virtual void originTransform(Sprite member, Point p) { copyPoint(member->origin, p); }
  virtual void scaleTransform(Sprite member, Point p) { copyPoint(member->scale, p); }
  virtual void scrollFactorTransform(Sprite member, Point p) { copyPoint(member->scrollFactor, p); }

  // Called on every write of the group's points, changed or not.
  virtual void offsetCallback(Point p) { pointTransform(&VxTypedSpriteGroup::offsetTransform, p); }
  virtual void originCallback(Point p) { pointTransform(&VxTypedSpriteGroup::originTransform, p); }
  virtual void scaleCallback(Point p) { pointTransform(&VxTypedSpriteGroup::scaleTransform, p); }
  virtual void scrollFactorCallback(Point p) { pointTransform(&VxTypedSpriteGroup::scrollFactorTransform, p); }

  // A sprite group has no image of its own: the graphics operations change nothing.
  runtime::Ref<VxSprite> loadGraphicFromSprite(const runtime::Ref<VxSprite>&) override { return selfSprite(); }
  runtime::Ref<VxSprite> loadGraphic(const runtime::Dynamic&, bool = false, int32_t = 0, int32_t = 0, bool = false,
                                     const std::optional<std::string>& = std::nullopt) override {
    return selfSprite();
  }
  runtime::Ref<VxSprite> loadRotatedGraphic(const runtime::Dynamic&, int32_t = 16, int32_t = -1, bool = false,
                                            bool = false, const std::optional<std::string>& = std::nullopt) override {
    return selfSprite();
  }
  runtime::Ref<VxSprite> loadGraphicFromTexture(const runtime::Dynamic&, bool = false,
                                                const std::optional<std::string>& = std::nullopt) override {
    return selfSprite();
  }
  runtime::Ref<VxSprite> loadRotatedGraphicFromTexture(const runtime::Dynamic&, const std::string&, int32_t = 16,
                                                       bool = false, bool = false) override {
    return selfSprite();
  }
  runtime::Ref<VxSprite> makeGraphic(int32_t, int32_t, uint32_t = 0xFFFFFFFFu, bool = false,
                                     const std::optional<std::string>& = std::nullopt) override {
    return selfSprite();
  }
  void resetHelpers() override {}
  void stamp(const runtime::Ref<VxSprite>&, int32_t = 0, int32_t = 0) override {}
  void updateColorTransform() override {}
  void calcFrame(bool = false) override {}
  void updateFrameData() override {}
  runtime::Ref<BitmapData> get_pixels() override { return nullptr; }
  runtime::Ref<BitmapData> set_pixels(const runtime::Ref<BitmapData>& bitmap) override { return bitmap; }
  runtime::Ref<VxFrame> set_frame(const runtime::Ref<VxFrame>& value) override { return value; }

 private:
  // Reached through the base by overlap tests and the quad tree.
  runtime::Ref<VxTypedGroupBase> innerGroup() const override { return group; }

  using FloatMethod = void (VxTypedSpriteGroup::*)(Sprite, double);
  using BoolMethod = void (VxTypedSpriteGroup::*)(Sprite, bool);
  using PointMethod = void (VxTypedSpriteGroup::*)(Sprite, Point);
  using PointCallback = void (VxTypedSpriteGroup::*)(Point);

  template <class V>
  void transformChildren(const Transform<V>& function, const V& value) {
    if (!group) return;
    for (std::size_t i = 0; _sprites && i < _sprites->size(); ++i) {
      const runtime::Ref<T> member = (*_sprites)[i];
      if (member && member->get_exists()) function(member, value);
    }
  }

  Transform<double> floatTransform(FloatMethod method) {
    return [this, method](Sprite m, double v) { (this->*method)(m, v); };
  }
  void transformBool(BoolMethod method, bool value) {
    transformChildren_Bool([this, method](Sprite m, bool v) { (this->*method)(m, v); }, value);
  }
  void pointTransform(PointMethod method, const Point& p) {
    transformChildren_vorn_math_VxPoint([this, method](Sprite m, Point v) { (this->*method)(m, v); }, p);
  }
  static void copyPoint(const Point& to, const Point& from) {
    if (!to) return;
    to->set_x(from->x);
    to->set_y(from->y);
  }

  // Held weakly: the points belong to the group, and a strong link back would keep both alive.
  runtime::Ref<math::VxCallbackPoint> pointWith(PointCallback callback) {
    std::weak_ptr<VxTypedSpriteGroup> weak = std::static_pointer_cast<VxTypedSpriteGroup>(shared_from_this());
    return runtime::make<math::VxCallbackPoint>(math::VxCallbackPoint::PointCallback([weak, callback](Point p) {
      if (const auto groupRef = weak.lock()) ((*groupRef).*callback)(p);
    }));
  }

  runtime::Ref<VxSprite> selfSprite() { return self<VxSprite>(); }

  template <class F>
  void eachPresent(F&& f) {
    for (std::size_t i = 0; _sprites && i < _sprites->size(); ++i)
      if (const runtime::Ref<T> member = (*_sprites)[i]) f(member);
  }

  // Members that are present, exist and are visible, until one answers true.
  template <class F>
  bool anyVisible(F&& question) {
    for (std::size_t i = 0; _sprites && i < _sprites->size(); ++i) {
      const runtime::Ref<T> member = (*_sprites)[i];
      if (member && member->get_exists() && member->get_visible() && question(member)) return true;
    }
    return false;
  }

  template <class Pos, class Size>
  double extent(Pos pos, Size size) const {
    if (get_length() == 0 || !_sprites) return 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    bool any = false;
    for (std::size_t i = 0; i < _sprites->size(); ++i) {
      const runtime::Ref<T>& member = (*_sprites)[i];
      if (!member) continue;
      any = true;
      const double end = pos(*member) + size(*member);
      if (end > max) max = end;
      if (pos(*member) < min) min = pos(*member);
    }
    // Without a member in any slot there is no extent (not -infinity).
    return any ? max - min : 0;
  }
};

// The sprite group of plain sprites.
using VxSpriteGroup = VxTypedSpriteGroup<VxSprite>;

// The by-name members, for any member type.
template <class T>
void describeTypedSpriteGroup(runtime::ClassInfo& c);

template <class T>
const runtime::ClassInfo& VxTypedSpriteGroup<T>::staticClass() {
  static const runtime::ClassInfo info("vorn.group.VxTypedSpriteGroup", &VxSprite::staticClass(),
                                       describeTypedSpriteGroup<T>);
  return info;
}

}  // namespace vorn::group

#include "vorn/group/VxTypedSpriteGroupNames.h"
