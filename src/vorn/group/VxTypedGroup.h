#pragma once
// The engine's ordered container of basic objects. A removed member leaves an
// empty slot that the next add fills; a bounded group turns into a ring that
// recycle hands out oldest first. Loops re-read `length` after each member,
// so members appended during a walk are visited in the same walk.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "runtime/Sort.h"
#include "vorn/VxBasic.h"
#include "vorn/group/VxTypedGroupIterator.h"
#include "vorn/math/VxRandom.h"
#include "vorn/util/VxArrayUtil.h"
#include "vorn/util/VxSort.h"

namespace vorn::group {

// The part of every group that does not depend on its member type, so that
// nested groups of any member type can be walked.
class VxTypedGroupBase : public VxBasic {
 public:
  int32_t length = 0;
  int32_t _marker = 0;

  // Slot i as a basic object; null for an empty slot or a destroyed group.
  virtual runtime::Ref<VxBasic> basicAt(int32_t i) const = 0;

  // A group's own view of an object: the object itself for a group, the inner
  // group of a sprite group, else null.
  static runtime::Ref<VxTypedGroupBase> resolveGroup(const runtime::Ref<VxBasic>& object);

  int32_t get_maxSize() const { return maxSize; }

 protected:
  // Written only through its setter, which subclasses override, or by the
  // class and its subclasses.
  int32_t maxSize = 0;

  enum class Pick { All, Alive, Dead, Exists, OfType };

  static bool picks(Pick pick, const runtime::ClassInfo* type, const VxBasic& m) {
    switch (pick) {
      case Pick::All: return true;
      case Pick::Alive: return m.get_exists() && m.get_alive();
      case Pick::Dead: return !m.get_alive();
      case Pick::Exists: return m.get_exists();
      case Pick::OfType: return type && m.classInfo().isA(*type);
    }
    return false;
  }

  // The filter decides both the recursion and the call.
  template <class F>
  void walk(Pick pick, const runtime::ClassInfo* type, F& fn, bool recurse) {
    for (int32_t i = 0; i < length; ++i) {
      runtime::Ref<VxBasic> m = basicAt(i);
      if (!m || !picks(pick, type, *m)) continue;
      if (recurse)
        if (runtime::Ref<VxTypedGroupBase> nested = resolveGroup(m)) nested->walk(pick, type, fn, true);
      fn(m);
    }
  }
};

template <class T>
class VxTypedGroup : public VxTypedGroupBase {
 public:
  using Members = std::vector<runtime::Ref<T>>;
  using Function = runtime::Callback<void(runtime::Ref<T>)>;
  using Filter = runtime::Callback<bool(runtime::Ref<T>)>;
  using Comparator = runtime::Callback<int32_t(int32_t, runtime::Ref<T>, runtime::Ref<T>)>;

  runtime::Ref<Members> members;  // null after destroy

  static const runtime::ClassInfo& staticClass();
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

  void init(int32_t maxSize = 0) {
    _marker = 0;
    length = 0;
    VxBasic::init();
    members = std::make_shared<Members>();
    set_maxSize(maxSize);
    vornType = VxType::GROUP;
  }

  runtime::Ref<VxBasic> basicAt(int32_t i) const override {
    if (!members || i < 0 || static_cast<std::size_t>(i) >= members->size()) return nullptr;
    return (*members)[static_cast<std::size_t>(i)];
  }

  void update() override {
    for (int32_t i = 0; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (m && m->get_exists() && m->get_active()) m->update();
    }
  }

  void draw() override {
    for (int32_t i = 0; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (m && m->get_exists() && m->get_visible()) m->draw();
    }
  }

  void kill() override {
    for (int32_t i = 0; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (m && m->get_exists()) m->kill();
    }
    VxBasic::kill();
  }

  void destroy() override {
    VxBasic::destroy();
    if (!members) return;
    for (int32_t i = 0; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (m) m->destroy();
    }
    members = nullptr;
  }

  virtual runtime::Ref<T> add(const runtime::Ref<T>& object) {
    if (!object) return nullptr;
    if (!members) return object;
    if (indexOf(object) >= 0) return object;
    const int32_t i = getFirstNull();
    if (i != -1) {
      (*members)[static_cast<std::size_t>(i)] = object;
      if (i >= length) length = i + 1;
      return object;
    }
    if (maxSize > 0 && length >= maxSize) return object;
    members->push_back(object);
    ++length;
    return object;
  }

  // A new member is made of the class with the constructor arguments; a
  // class that cannot take them raises an error.
  virtual runtime::Ref<T> recycle(const runtime::ClassInfo* objectClass = nullptr,
                                  const runtime::DynArray& constructorArgs = {}, bool force = false,
                                  bool revive = true) {
    if (maxSize == 0) {
      if (runtime::Ref<T> m = getFirstAvailable(objectClass, force)) {
        if (revive) m->revive();
        return m;
      }
      return create(objectClass, constructorArgs);
    }
    if (length < maxSize) return create(objectClass, constructorArgs);
    // Full ring: skip empty slots, which cannot be revived; with every slot
    // empty, act as a group with room.
    for (int32_t tries = 0; tries < maxSize; ++tries) {
      const runtime::Ref<T> m = at(_marker);
      if (++_marker >= maxSize) _marker = 0;
      if (!m) continue;
      if (revive) m->revive();
      return m;
    }
    return create(objectClass, constructorArgs);
  }

  virtual runtime::Ref<T> remove(const runtime::Ref<T>& object, bool splice = false) {
    if (!members) return nullptr;
    const int32_t i = indexOf(object);
    if (i < 0) return nullptr;
    if (splice) {
      members->erase(members->begin() + i);
      --length;
    } else {
      (*members)[static_cast<std::size_t>(i)] = nullptr;
    }
    return object;
  }

  virtual runtime::Ref<T> replace(const runtime::Ref<T>& oldObject, const runtime::Ref<T>& newObject) {
    const int32_t i = indexOf(oldObject);
    if (i < 0) return nullptr;
    (*members)[static_cast<std::size_t>(i)] = newObject;
    return newObject;
  }

  // Not stable: members that compare equal may change places.
  virtual void sort(const Comparator& comparator, int32_t order = util::VxSort::ASCENDING) {
    if (!members) return;
    runtime::memberSort(*members, [&](const runtime::Ref<T>& a, const runtime::Ref<T>& b) {
      return comparator(order, a, b);
    });
  }

  virtual runtime::Ref<T> getFirstAvailable(const runtime::ClassInfo* objectClass = nullptr, bool force = false) {
    for (int32_t i = 0; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (!m || m->get_exists()) continue;
      if (force) {
        if (objectClass && m->classInfo().name() == objectClass->name()) return m;
      } else if (!objectClass || m->classInfo().isA(*objectClass)) {
        return m;
      }
    }
    return nullptr;
  }

  virtual int32_t getFirstNull() {
    for (int32_t i = 0; i < length; ++i)
      if (!at(i) && basicSlotExists(i)) return i;
    return -1;
  }

  virtual runtime::Ref<T> getFirstExisting() {
    return firstWhere([](const T& m) { return m.get_exists(); });
  }
  virtual runtime::Ref<T> getFirstAlive() {
    return firstWhere([](const T& m) { return m.get_exists() && m.get_alive(); });
  }
  virtual runtime::Ref<T> getFirstDead() {
    return firstWhere([](const T& m) { return !m.get_alive(); });
  }

  virtual int32_t countLiving() {
    return countWhere([](const T& m) { return m.get_exists() && m.get_alive(); });
  }
  virtual int32_t countDead() {
    return countWhere([](const T& m) { return !m.get_alive(); });
  }

  virtual runtime::Ref<T> getRandom(int32_t start = 0, int32_t end = 0) {
    if (!members) return nullptr;
    if (start < 0) start = 0;
    if (end <= 0) end = length;
    return math::VxRandom::getObject(*members, nullptr, start, end);
  }

  // Members are neither killed nor destroyed.
  virtual void clear() {
    length = 0;
    util::VxArrayUtil::clearArray(members.get());
  }

  virtual runtime::Ref<VxTypedGroupIterator<T>> iterator(Filter filter = nullptr) {
    return runtime::make<VxTypedGroupIterator<T>>(members, std::move(filter));
  }

  virtual void forEach(const Function& function, bool recurse = false) {
    walkTyped(Pick::All, nullptr, function, recurse);
  }
  virtual void forEachAlive(const Function& function, bool recurse = false) {
    walkTyped(Pick::Alive, nullptr, function, recurse);
  }
  virtual void forEachDead(const Function& function, bool recurse = false) {
    walkTyped(Pick::Dead, nullptr, function, recurse);
  }
  virtual void forEachExists(const Function& function, bool recurse = false) {
    walkTyped(Pick::Exists, nullptr, function, recurse);
  }
  virtual void forEachOfType(const runtime::ClassInfo* objectClass, const Function& function, bool recurse = false) {
    walkTyped(Pick::OfType, objectClass, function, recurse);
  }

  virtual int32_t set_maxSize(int32_t size) {
    const int64_t magnitude = size < 0 ? -static_cast<int64_t>(size) : size;
    maxSize = magnitude > INT32_MAX ? INT32_MAX : static_cast<int32_t>(magnitude);
    if (_marker >= maxSize) _marker = 0;
    if (maxSize == 0 || !members || maxSize >= length) return maxSize;
    for (int32_t i = maxSize; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (m) m->destroy();
    }
    util::VxArrayUtil::setLength(*members, maxSize);
    length = static_cast<int32_t>(members->size());
    return maxSize;
  }

 protected:
  runtime::Ref<T> at(int32_t i) const {
    if (!members || i < 0 || static_cast<std::size_t>(i) >= members->size()) return nullptr;
    return (*members)[static_cast<std::size_t>(i)];
  }

  int32_t indexOf(const runtime::Ref<T>& object) const {
    if (!members || !object) return -1;
    for (std::size_t i = 0; i < members->size(); ++i)
      if ((*members)[i] == object) return static_cast<int32_t>(i);
    return -1;
  }

 private:
  bool basicSlotExists(int32_t i) const { return members && static_cast<std::size_t>(i) < members->size(); }

  runtime::Ref<T> create(const runtime::ClassInfo* objectClass, const runtime::DynArray& args) {
    if (!objectClass || (args.empty() && !objectClass->canCreate())) return nullptr;
    return add(std::dynamic_pointer_cast<T>(objectClass->createInstance(args)));
  }

  template <class P>
  runtime::Ref<T> firstWhere(P pred) const {
    for (int32_t i = 0; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (m && pred(*m)) return m;
    }
    return nullptr;
  }

  // -1 when the group has no non-empty slot.
  template <class P>
  int32_t countWhere(P pred) const {
    int32_t count = -1;
    for (int32_t i = 0; i < length; ++i) {
      const runtime::Ref<T> m = at(i);
      if (!m) continue;
      if (count < 0) count = 0;
      if (pred(*m)) ++count;
    }
    return count;
  }

  // Members of nested groups that are not a T cannot be handed to the
  // function and are skipped.
  void walkTyped(Pick pick, const runtime::ClassInfo* type, const Function& function, bool recurse) {
    auto call = [&function](const runtime::Ref<VxBasic>& m) {
      if (runtime::Ref<T> typed = std::dynamic_pointer_cast<T>(m)) function(typed);
    };
    walk(pick, type, call, recurse);
  }
};

// Constructor arguments given by name: an array, or null for none.
inline runtime::DynArray constructorArgsArg(const runtime::CallArgs& a, std::size_t i) {
  return a.has(i) ? a.requireArray(i) : runtime::DynArray{};
}

// A function value given by name as a member callback, a filter or a
// comparator of members of type T. No function gives none, but a comparator
// must be given; a comparator's missing result counts as 0.
template <class T>
typename VxTypedGroup<T>::Function memberFunctionArg(const runtime::Dynamic& value) {
  const runtime::Ref<runtime::Function> fn = value.asFunction();
  if (!fn) return nullptr;
  return [fn](runtime::Ref<T> member) { fn->call({runtime::Dynamic(member)}); };
}
template <class T>
typename VxTypedGroup<T>::Filter memberFilterArg(const runtime::Dynamic& value) {
  const runtime::Ref<runtime::Function> fn = value.asFunction();
  if (!fn) return nullptr;
  return [fn](runtime::Ref<T> member) { return fn->call({runtime::Dynamic(member)}).asBool(); };
}
template <class T>
typename VxTypedGroup<T>::Comparator memberComparatorArg(const runtime::Dynamic& value) {
  const runtime::Ref<runtime::Function> fn = value.asFunction();
  if (!fn) throw runtime::Error("Null Object Reference");
  return [fn](int32_t order, runtime::Ref<T> a, runtime::Ref<T> b) {
    const runtime::Dynamic r = fn->call({runtime::Dynamic(order), runtime::Dynamic(a), runtime::Dynamic(b)});
    return r.isNull() ? 0 : r.asInt();
  };
}

// The forwarding queries by name that groups and sprite groups share.
template <class G>
void describeGroupQueries(runtime::ClassBuilder<G>& builder) {
  using runtime::CallArgs;
  using runtime::Dynamic;
  // A class argument given by name: a class value, or none.
  auto classArg = [](const CallArgs& a, std::size_t i) { return a.has(i) ? a[i].asClass() : nullptr; };
  builder
      .method("getFirstAvailable",
              [=](G& g, const CallArgs& a) { return Dynamic(g.getFirstAvailable(classArg(a, 0), a.boolean(1))); })
      .method("getFirstNull", &G::getFirstNull)
      .method("getFirstExisting", &G::getFirstExisting)
      .method("getFirstAlive", &G::getFirstAlive)
      .method("getFirstDead", &G::getFirstDead)
      .method("countLiving", &G::countLiving)
      .method("countDead", &G::countDead)
      .method("getRandom", [](G& g, const CallArgs& a) { return Dynamic(g.getRandom(a.integer(0), a.integer(1))); })
      .method("clear", &G::clear);
}

// The by-name members, for any member type.
template <class T>
void describeTypedGroup(runtime::ClassInfo& c) {
  using Group = VxTypedGroup<T>;
  using runtime::CallArgs;
  using runtime::Dynamic;
  using runtime::Ref;
  // A class argument given by name: a class value, or none.
  auto classArg = [](const CallArgs& a, std::size_t i) { return a.has(i) ? a[i].asClass() : nullptr; };
  auto arg = [](const CallArgs& a, std::size_t i) { return a.obj<T>(i); };
  runtime::ClassBuilder<Group> builder(c);
  describeGroupQueries(builder);
  builder
      .accessors("members",
                 [](Group& g) { return g.members ? runtime::toDynamic(*g.members) : Dynamic(); })
      .accessors(
          "maxSize", [](Group& g) { return g.get_maxSize(); }, [](Group& g, int32_t v) { g.set_maxSize(v); })
      .accessors(
          "length", [](Group& g) { return g.length; }, [](Group& g, int32_t v) { g.length = v; })
      .accessors(
          "_marker", [](Group& g) { return g._marker; }, [](Group& g, int32_t v) { g._marker = v; })
      .method("add", [=](Group& g, const CallArgs& a) { return Dynamic(g.add(arg(a, 0))); })
      .method("recycle",
              [=](Group& g, const CallArgs& a) {
                return Dynamic(
                    g.recycle(classArg(a, 0), constructorArgsArg(a, 1), a.boolean(2), a.boolean(3, true)));
              })
      .method("remove", [=](Group& g, const CallArgs& a) { return Dynamic(g.remove(arg(a, 0), a.boolean(1))); })
      .method("replace", [=](Group& g, const CallArgs& a) { return Dynamic(g.replace(arg(a, 0), arg(a, 1))); })
      .method("sort",
              [](Group& g, const CallArgs& a) {
                g.sort(memberComparatorArg<T>(a[0]), a.integer(1, util::VxSort::ASCENDING));
                return Dynamic();
              })
      .method("iterator", [](Group& g, const CallArgs& a) { return Dynamic(g.iterator(memberFilterArg<T>(a[0]))); })
      .method("forEach",
              [](Group& g, const CallArgs& a) {
                g.forEach(memberFunctionArg<T>(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachAlive",
              [](Group& g, const CallArgs& a) {
                g.forEachAlive(memberFunctionArg<T>(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachDead",
              [](Group& g, const CallArgs& a) {
                g.forEachDead(memberFunctionArg<T>(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachExists",
              [](Group& g, const CallArgs& a) {
                g.forEachExists(memberFunctionArg<T>(a[0]), a.boolean(1));
                return Dynamic();
              })
      .method("forEachOfType",
              [=](Group& g, const CallArgs& a) {
                g.forEachOfType(classArg(a, 0), memberFunctionArg<T>(a[1]), a.boolean(2));
                return Dynamic();
              })
      .method("set_maxSize", [=](Group& g, const CallArgs& a) { return Dynamic(g.set_maxSize(a.integer(0))); })
      .staticMethod("resolveGroup",
                    [](const CallArgs& a) { return Dynamic(VxTypedGroupBase::resolveGroup(a.obj<VxBasic>(0))); })
      .staticMethod("overlaps", [](const CallArgs& a) {
        // callback(member, x, y, inScreenSpace, camera) until one answers true
        Ref<runtime::Function> callback = a[0].asFunction();
        Ref<VxTypedGroupBase> group = a.obj<VxTypedGroupBase>(1);
        if (!callback || !group || group->length <= 0) return Dynamic(false);
        const int32_t length = group->length;
        for (int32_t i = 0; i < length; ++i) {
          Ref<VxBasic> m = group->basicAt(i);
          if (m && callback->call({Dynamic(m), a[2], a[3], a[4], a[5]}).asBool()) return Dynamic(true);
        }
        return Dynamic(false);
      })
      .creatable(1, [](const CallArgs& a) { return runtime::make<Group>(a.integer(0)); });
}


template <class T>
const runtime::ClassInfo& VxTypedGroup<T>::staticClass() {
  static const runtime::ClassInfo info("vorn.group.VxTypedGroup", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    describeTypedGroup<T>(c);
    VxTypedGroupIterator<T>::staticClass();  // what iterator() hands out is found by name too
  });
  return info;
}

}  // namespace vorn::group
