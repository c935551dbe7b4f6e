/*
 * Registers the members of a typed sprite group with the runtime's reflection, so that callers
 * holding only a name and dynamic values can read, write and call them. Each entry unpacks its
 * arguments from a CallArgs, turns them into the group's own types, calls the real method and
 * wraps the outcome as a Dynamic. Small local converters do this translation in both directions
 * for blends, cameras, member lists and functions. No state is kept here: the entries receive the
 * group they work on at each call.
 */
#pragma once
// The by-name members of a sprite group, for any member type. Members that
// the group overrides from its bases (set_x, kill, loadGraphic, ...) are
// reached through the bases' names and dispatch to the overrides.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "runtime/Reflect.h"
#include "vorn/group/VxTypedSpriteGroup.h"

namespace vorn::group {

// Instantiated once for each member type T, since the aliases, the converters and the member
// pointers below all depend on it. The converters are locals, so the registered entries that need
// them capture with [=]. The entries run after this function has returned, and captures by
// reference would then dangle.
template <class T>
void describeTypedSpriteGroup(runtime::ClassInfo& c) {
  using Group = VxTypedSpriteGroup<T>;
  using Sprite = typename Group::Sprite;
  using Point = typename Group::Point;
  using Cameras = typename Group::Cameras;
  using Blend = typename Group::Blend;
  using runtime::CallArgs;
  using runtime::Dynamic;
  using runtime::Ref;

  // Blend has an empty state, and a null Dynamic maps to it. Other values travel as the integer
  // behind the enum: 3 becomes BlendMode 3 here, and transformOf hands 3 back to a callback as an
  // int32_t.
  auto blendOf = [](const Dynamic& v) -> Blend {
    return v.isNull() ? Blend() : Blend(static_cast<platform::display::BlendMode>(v.asInt()));
  };
  // A function value by name, called with (member, value).
  auto transformOf = []<class V>(const Dynamic& value, V*) {
    // The second parameter is an unread pointer that only lets V be deduced, which is why the
    // calls pass a typed nullptr. It is never dereferenced.
    const Ref<runtime::Function> fn = value.asFunction();
    // The check happens while the argument is converted, not when the first member is visited, so
    // a bad function raises an error even on an empty group. The message tells a null value from
    // one that is something other than a function.
    if (!fn) throw runtime::Error(value.isNull() ? "Null Object Reference" : "Invalid Cast");
    // Capturing fn by value makes the returned transform hold its own reference to the function.
    // The branch on V is settled at compile time because only Blend can be dereferenced and needs
    // its empty state turned back into null.
    return typename Group::template Transform<V>([fn](Sprite member, V v) {
      if constexpr (std::is_same_v<V, Blend>)
        fn->call({Dynamic(member), v ? Dynamic(static_cast<int32_t>(*v)) : Dynamic()});
      else
        fn->call({Dynamic(member), runtime::toDynamic(v)});
    });
  };
  // Null gives a null handle, which stays distinct from a handle to an empty list. Anything else
  // is put in a newly allocated list, so the handle passed on is a new one at each call.
  auto camerasOf = [](const Dynamic& v) -> Cameras {
    if (v.isNull()) return nullptr;
    return std::make_shared<VxBasic::CameraList>(runtime::castDynamic<VxBasic::CameraList>(v));
  };
  // Reverse of camerasOf. The test for null must come before the dereference.
  auto camerasValue = [](const Cameras& v) { return v ? runtime::toDynamic(*v) : Dynamic(); };
  auto membersValue = [](const Ref<typename Group::Members>& m) { return m ? runtime::toDynamic(*m) : Dynamic(); };
  // Same null rule as camerasOf. Writing "_sprites" by name therefore replaces the group's handle
  // with one to a new list, or with null.
  auto membersOf = [](const Dynamic& v) -> Ref<typename Group::Members> {
    if (v.isNull()) return nullptr;
    return std::make_shared<typename Group::Members>(runtime::castDynamic<typename Group::Members>(v));
  };
  // Checks that the argument was passed before indexing, so a missing class becomes null.
  auto classArg = [](const CallArgs& a, std::size_t i) { return a.has(i) ? a[i].asClass() : nullptr; };
  // These three fix T, so the entries below need not spell out the member type.
  auto functionOf = [](const Dynamic& value) { return memberFunctionArg<T>(value); };
  auto filterOf = [](const Dynamic& value) { return memberFilterArg<T>(value); };
  auto comparatorOf = [](const Dynamic& value) { return memberComparatorArg<T>(value); };
  // The transforms by name: (member, value).
  auto floatMethod = [](void (Group::*m)(Sprite, double)) {
    // The returned closure copies the member pointer m and so outlives this helper. Calling
    // through it still dispatches virtually when the method is virtual.
    return [m](Group& g, const CallArgs& a) {
      (g.*m)(a.require<VxSprite>(0), a.num(1));
      // The transforms return void, yet an entry must yield a value, so an empty Dynamic stands
      // for no result.
      return Dynamic();
    };
  };
  auto boolMethod = [](void (Group::*m)(Sprite, bool)) {
    return [m](Group& g, const CallArgs& a) {
      (g.*m)(a.require<VxSprite>(0), a.boolean(1));
      return Dynamic();
    };
  };
  auto pointMethod = [](void (Group::*m)(Sprite, Point)) {
    return [m](Group& g, const CallArgs& a) {
      (g.*m)(a.require<VxSprite>(0), a.require<math::VxPoint>(1));
      return Dynamic();
    };
  };
  // Unlike the transforms, these take no sprite, so the point is argument 0 instead of 1.
  auto callbackMethod = [](void (Group::*m)(Point)) {
    return [m](Group& g, const CallArgs& a) {
      (g.*m)(a.require<math::VxPoint>(0));
      return Dynamic();
    };
  };

  // Reading "members" goes through get_members(), while "_sprites" touches the field itself.
  // "members" and "length" get no setter; "maxSize" is written through set_maxSize, so that
  // method's logic also runs for writes by name. The chain ends with the creator, which reads two
  // numbers and then an integer.
  runtime::ClassBuilder<Group> builder(c);
  describeGroupQueries(builder);
  builder
      .var("group", &Group::group)
      .accessors("members", [=](Group& g) { return membersValue(g.get_members()); })
      .accessors("length", [](Group& g) { return g.get_length(); })
      .accessors(
          "maxSize", [](Group& g) { return g.get_maxSize(); }, [](Group& g, int32_t v) { g.set_maxSize(v); })
      .var("_skipTransformChildren", &Group::_skipTransformChildren)
      .accessors(
          "_sprites", [=](Group& g) { return membersValue(g._sprites); },
          [=](Group& g, const Dynamic& v) { g._sprites = membersOf(v); })
      .method("transformChildren_platform_display_BlendMode",
              [=](Group& g, const CallArgs& a) {
                // Both arguments are converted before the group method is entered, so a failed
                // conversion leaves the group untouched. The other transformChildren entries
                // follow the same pattern, one for each value type.
                g.transformChildren_platform_display_BlendMode(transformOf(a[0], static_cast<Blend*>(nullptr)),
                                                               blendOf(a[1]));
                return Dynamic();
              })
      .method("transformChildren_Int",
              [=](Group& g, const CallArgs& a) {
                g.transformChildren_Int(transformOf(a[0], static_cast<int32_t*>(nullptr)), a.integer(1));
                return Dynamic();
              })
      .method("transformChildren_Float",
              [=](Group& g, const CallArgs& a) {
                g.transformChildren_Float(transformOf(a[0], static_cast<double*>(nullptr)), a.num(1));
                return Dynamic();
              })
      .method("transformChildren_Bool",
              [=](Group& g, const CallArgs& a) {
                g.transformChildren_Bool(transformOf(a[0], static_cast<bool*>(nullptr)), a.boolean(1));
                return Dynamic();
              })
      .method("transformChildren_Array_vorn_VxCamera",
              [=](Group& g, const CallArgs& a) {
                // transformOf is not used here because a camera list has to go back through
                // camerasValue, which also copes with a null handle.
                const auto fn = a[0].asFunction();
                if (!fn) throw runtime::Error("Null Object Reference");
                g.transformChildren_Array_vorn_VxCamera(
                    [fn, camerasValue](Sprite m, Cameras v) { fn->call({Dynamic(m), camerasValue(v)}); },
                    camerasOf(a[1]));
                return Dynamic();
              })
      .method("multiTransformChildren_Float",
              [=](Group& g, const CallArgs& a) {
                std::vector<typename Group::template Transform<double>> functions;
                // Every function is converted before the group is called. If the third of four is
                // null, the error is thrown with no transform applied, not even the first two.
                for (const Dynamic& f : a.requireArray(0)) functions.push_back(transformOf(f, static_cast<double*>(nullptr)));
                g.multiTransformChildren_Float(functions, runtime::fromDynamic<std::vector<double>>(a[1]));
                return Dynamic();
              })
      .method("transformChildren_vorn_math_VxPoint",
              [=](Group& g, const CallArgs& a) {
                const auto fn = a[0].asFunction();
                if (!fn) throw runtime::Error("Null Object Reference");
                // The point's handle is wrapped directly in a Dynamic for the callback.
                g.transformChildren_vorn_math_VxPoint(
                    [fn](Sprite m, Point v) { fn->call({Dynamic(m), Dynamic(v)}); }, a.obj<math::VxPoint>(1));
                return Dynamic();
              })
      .method("add", [](Group& g, const CallArgs& a) { return Dynamic(g.add(a.obj<T>(0))); })
      .method("recycle",
              [=](Group& g, const CallArgs& a) {
                return Dynamic(g.recycle(classArg(a, 0), constructorArgsArg(a, 1), a.boolean(2)));
              })
      .method("remove", [](Group& g, const CallArgs& a) { return Dynamic(g.remove(a.obj<T>(0), a.boolean(1))); })
      .method("replace", [](Group& g, const CallArgs& a) { return Dynamic(g.replace(a.obj<T>(0), a.obj<T>(1))); })
      .method("sort",
              [=](Group& g, const CallArgs& a) {
                // The order falls back to ascending when the second argument is left out.
                g.sort(comparatorOf(a[0]), a.integer(1, util::VxSort::ASCENDING));
                return Dynamic();
              })
      .method("iterator", [=](Group& g, const CallArgs& a) { return Dynamic(g.iterator(filterOf(a[0]))); })
      .method("forEach",
              [=](Group& g, const CallArgs& a) {
                g.forEach(functionOf(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachAlive",
              [=](Group& g, const CallArgs& a) {
                g.forEachAlive(functionOf(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachDead",
              [=](Group& g, const CallArgs& a) {
                g.forEachDead(functionOf(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachExists",
              [=](Group& g, const CallArgs& a) {
                g.forEachExists(functionOf(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachOfType",
              [=](Group& g, const CallArgs& a) {
                // The class comes first here, which moves the function to index 1 and the flag to
                // index 2; the other forEach entries use 0 and 1.
                g.forEachOfType(classArg(a, 0), functionOf(a[1]), a.boolean(2));
                return Dynamic();
              })
      .method("get_length", &Group::get_length)
      .method("get_maxSize", &Group::get_maxSize)
      .method("set_maxSize", [](Group& g, const CallArgs& a) { return Dynamic(g.set_maxSize(a.integer(0))); })
      .method("get_members", [=](Group& g, const CallArgs&) { return membersValue(g.get_members()); })
      .method("set_cameras", [=](Group& g, const CallArgs& a) { return camerasValue(g.set_cameras(camerasOf(a[0]))); })
      .method("xTransform", floatMethod(&Group::xTransform))
      .method("yTransform", floatMethod(&Group::yTransform))
      .method("angleTransform", floatMethod(&Group::angleTransform))
      .method("alphaTransform", floatMethod(&Group::alphaTransform))
      .method("facingTransform",
              [](Group& g, const CallArgs& a) {
                // Written out, as is gColorTransform, because the value is an integer and the
                // helpers above cover only double, bool and points.
                g.facingTransform(a.require<VxSprite>(0), a.integer(1));
                return Dynamic();
              })
      .method("flipXTransform", boolMethod(&Group::flipXTransform))
      .method("flipYTransform", boolMethod(&Group::flipYTransform))
      .method("movesTransform", boolMethod(&Group::movesTransform))
      .method("pixelPerfectTransform", boolMethod(&Group::pixelPerfectTransform))
      .method("gColorTransform",
              [](Group& g, const CallArgs& a) {
                g.gColorTransform(a.require<VxSprite>(0), a.integer(1));
                return Dynamic();
              })
      .method("blendTransform",
              [=](Group& g, const CallArgs& a) {
                g.blendTransform(a.require<VxSprite>(0), blendOf(a[1]));
                return Dynamic();
              })
      .method("immovableTransform", boolMethod(&Group::immovableTransform))
      .method("visibleTransform", boolMethod(&Group::visibleTransform))
      .method("activeTransform", boolMethod(&Group::activeTransform))
      .method("solidTransform", boolMethod(&Group::solidTransform))
      .method("aliveTransform", boolMethod(&Group::aliveTransform))
      .method("existsTransform", boolMethod(&Group::existsTransform))
      .method("camerasTransform",
              [=](Group& g, const CallArgs& a) {
                // Uses the same conversion as set_cameras, so null reaches the transform as a null
                // handle.
                g.camerasTransform(a.require<VxSprite>(0), camerasOf(a[1]));
                return Dynamic();
              })
      .method("offsetTransform", pointMethod(&Group::offsetTransform))
      .method("originTransform", pointMethod(&Group::originTransform))
      .method("scaleTransform", pointMethod(&Group::scaleTransform))
      .method("scrollFactorTransform", pointMethod(&Group::scrollFactorTransform))
      .method("offsetCallback", callbackMethod(&Group::offsetCallback))
      .method("originCallback", callbackMethod(&Group::originCallback))
      .method("scaleCallback", callbackMethod(&Group::scaleCallback))
      .method("scrollFactorCallback", callbackMethod(&Group::scrollFactorCallback))
      .creatable(3, [](const CallArgs& a) { return runtime::make<Group>(a.num(0), a.num(1), a.integer(2)); });
}

}  // namespace vorn::group
