/*
 * Finds classes and members by name, then reads, writes and calls members through the accessors
 * stored for them. Each ClassInfo enters itself in a process-wide registry, and member lookup
 * climbs the super chain. The functions taking an object or a static name share the read and write
 * helpers. When a read yields a fresh copy of a list, read notes its origin in a second table, and
 * setElement uses that note to carry a changed element back to the member.
 */
#include "runtime/Reflect.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace runtime {

namespace {

// The pointers are not owned and no entry is removed, so a ClassInfo must outlive every lookup
// that can reach it.
std::unordered_map<std::string, const ClassInfo*>& registry() {
  static std::unordered_map<std::string, const ClassInfo*> classes;
  return classes;
}

const MemberInfo& require(const ClassInfo& cls, std::string_view name) {
  const MemberInfo* m = cls.find(name);
  if (!m) throw Error(cls.name() + " has no member '" + std::string(name) + "'");
  return *m;
}

void write(const ClassInfo& cls, Object* target, std::string_view name, const Dynamic& value, bool asProperty) {
  const MemberInfo& m = require(cls, name);
  // A property write prefers setProperty and falls back to set. A plain field write considers set
  // alone, so it throws for a member that has only setProperty.
  const auto& setter = asProperty && m.setProperty ? m.setProperty : m.set;
  if (!setter) throw Error(cls.name() + "." + std::string(name) + " cannot be written");
  setter(target, value);
}

// Where a list read by name was copied from: a member of an object (or a
// static member of a class), and the indices that lead from the member's
// list to this one where lists nest.
struct ListOrigin {
  // Weak references keep the table from prolonging the life of a list or its object; an expired
  // list marks a stale entry.
  std::weak_ptr<DynArray> list;
  std::weak_ptr<Object> object;
  const ClassInfo* cls = nullptr;  // for a static member
  std::string member;
  // Outermost index first: {2, 0} means element 0 of the list at element 2 of the member's list.
  std::vector<std::size_t> path;
};

// The copies of lists made by reads by name that are still alive. Stale
// entries are swept whenever the table has doubled since the last sweep.
std::unordered_map<const DynArray*, ListOrigin>& listOrigins() {
  static std::unordered_map<const DynArray*, ListOrigin> origins;
  return origins;
}

// A list only this value holds was made by the read: a copy of the member.
bool isFreshList(const Dynamic& value) { return value.kind() == Dynamic::Kind::Array && value.asArray().use_count() == 2; }

// Expects a fresh list. Nested lists are noted only if they are fresh too; a list that contains
// itself has a further reference, so the recursion ends there.
void noteCopies(const Dynamic& value, const ListOrigin& origin) {
  Ref<DynArray> list = value.asArray();
  auto& origins = listOrigins();
  static std::size_t sweepAt = 64;
  if (origins.size() >= sweepAt) {
    std::erase_if(origins, [](const auto& entry) { return entry.second.list.expired(); });
    // With 100 entries left the next sweep comes at 200; with 10 left, at 64.
    sweepAt = std::max<std::size_t>(64, 2 * origins.size());
  }
  // Assignment overwrites a stale entry left by a freed list at the same address. The origin
  // arrives without its list, which is filled in next.
  ListOrigin& noted = origins[list.get()] = origin;
  noted.list = list;
  for (std::size_t i = 0; i < list->size(); ++i)
    if (isFreshList((*list)[i])) {
      ListOrigin inner = origin;
      inner.path.push_back(i);
      noteCopies((*list)[i], inner);
    }
}

Dynamic read(const MemberInfo& m, const Ref<Object>& target, const ClassInfo& cls) {
  if (m.get) {
    Dynamic value = m.get(target.get());
    // The value and the temporary from asArray make a use count of 2. A list that the member still
    // shares counts higher and is not noted, so setElement changes it directly.
    if (isFreshList(value)) noteCopies(value, ListOrigin{{}, target, target ? nullptr : &cls, m.name, {}});
    return value;
  }
  if (m.call) {
    // A method read by name is a function value bound to its object.
    auto call = m.call;
    // The function value holds a shared reference, so it keeps the object alive; for a static
    // member this is null.
    Ref<Object> bound = target;
    return Dynamic(make<Function>(Callback<Dynamic(const DynArray&)>(
        [call, bound](const DynArray& args) { return call(bound.get(), CallArgs(args)); })));
  }
  return Dynamic();
}

}  // namespace

ClassInfo::ClassInfo(std::string name, const ClassInfo* super, const std::function<void(ClassInfo&)>& describe)
    : name_(std::move(name)), super_(super) {
  // Runs before registration, so findClass cannot return a class whose description is incomplete.
  // A later class of the same name replaces the earlier entry.
  if (describe) describe(*this);
  registry()[name_] = this;
}

std::string ClassInfo::shortName() const {
  auto dot = name_.rfind('.');
  return dot == std::string::npos ? name_ : name_.substr(dot + 1);
}

bool ClassInfo::isA(const ClassInfo& other) const {
  // Classes are compared by address, not name, and a class counts as its own kind.
  for (const ClassInfo* c = this; c; c = c->super_)
    if (c == &other) return true;
  return false;
}

const MemberInfo* ClassInfo::find(std::string_view name) const {
  // The class's own members come first, so a redeclared name hides the inherited one.
  for (const ClassInfo* c = this; c; c = c->super_) {
    auto it = c->index_.find(name);
    if (it != c->index_.end()) return &c->members_[it->second];
  }
  return nullptr;
}

std::vector<std::string> ClassInfo::ownMemberNames() const {
  std::vector<std::string> names;
  for (const auto& m : members_) names.push_back(m.name);
  return names;
}

Ref<Object> ClassInfo::createInstance() const {
  if (!factory_) throw Error(name_ + " cannot be made without arguments");
  return factory_();
}

Ref<Object> ClassInfo::createInstance(const DynArray& args) const {
  // No arguments means the factory, even when a constructor is registered.
  if (args.empty()) return createInstance();
  if (!constructor_) throw Error(name_ + " cannot be made with constructor arguments");
  // Only the upper bound is checked here: with params at 3, one argument passes and four throw.
  if (args.size() > static_cast<std::size_t>(arity_.params))
    throw Error(name_ + " takes at most " + std::to_string(arity_.params) + " constructor arguments, not " +
                std::to_string(args.size()));
  return constructor_(CallArgs(args));
}

void ClassInfo::add(MemberInfo member) {
  auto it = index_.find(member.name);
  if (it != index_.end()) {
    // Replacing in place keeps the member's position, so the other indices stay valid.
    members_[it->second] = std::move(member);
    return;
  }
  // The name is indexed before the move below, which may leave it empty.
  index_.emplace(member.name, members_.size());
  members_.push_back(std::move(member));
}

Dynamic ClassInfo::getStatic(std::string_view name) const {
  const MemberInfo* m = find(name);
  // An unknown or non-static name reads null, whereas callStatic throws for an unknown one.
  if (!m || !m->isStatic) return Dynamic();
  return read(*m, nullptr, *this);
}

void ClassInfo::setStatic(std::string_view name, const Dynamic& value, bool asProperty) const {
  write(*this, nullptr, name, value, asProperty);
}

Dynamic ClassInfo::callStatic(std::string_view name, const DynArray& args) const {
  const MemberInfo& m = require(*this, name);
  if (!m.call) throw Error(name_ + "." + std::string(name) + " is not a function");
  return m.call(nullptr, CallArgs(args));
}

const ClassInfo* findClass(std::string_view name) {
  auto it = registry().find(std::string(name));
  return it == registry().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> registeredClasses() {
  std::vector<const ClassInfo*> classes;
  for (const auto& [name, cls] : registry()) classes.push_back(cls);
  // The hash map's order is unspecified; sorting by name makes the result repeatable.
  std::sort(classes.begin(), classes.end(), [](const ClassInfo* a, const ClassInfo* b) { return a->name() < b->name(); });
  return classes;
}

bool hasField(const Ref<Object>& object, std::string_view name) {
  // Methods and inherited members count as well. A null object gives false here, while getField
  // throws.
  return object && object->classInfo().find(name) != nullptr;
}

Dynamic getField(const Ref<Object>& object, std::string_view name) {
  if (!object) throw Error("Null Object Reference");
  const MemberInfo* m = object->classInfo().find(name);
  return m ? read(*m, object, object->classInfo()) : Dynamic();
}

void setField(const Ref<Object>& object, std::string_view name, const Dynamic& value) {
  if (!object) throw Error("Null Object Reference");
  write(object->classInfo(), object.get(), name, value, false);
}

void setProperty(const Ref<Object>& object, std::string_view name, const Dynamic& value) {
  if (!object) throw Error("Null Object Reference");
  write(object->classInfo(), object.get(), name, value, true);
}

Dynamic callMethod(const Ref<Object>& object, std::string_view name, const DynArray& args) {
  if (!object) throw Error("Null Object Reference");
  const ClassInfo& cls = object->classInfo();
  const MemberInfo& m = require(cls, name);
  if (m.call) return m.call(object.get(), CallArgs(args));
  // A field holding a function value is called like a method.
  if (auto fn = read(m, object, cls).asFunction()) return fn->call(args);
  throw Error(cls.name() + "." + std::string(name) + " is not a function");
}

namespace {

void store(DynArray& list, std::size_t index, const Dynamic& value) {
  // Growing fills the gap with nulls: index 4 in a list of 2 makes 5 elements, with 2 and 3 null.
  if (index >= list.size()) list.resize(index + 1);
  list[index] = value;
}

}  // namespace

void setElement(const Dynamic& list, int32_t index, const Dynamic& value) {
  Ref<DynArray> array = list.asArray();
  if (!array) throw Error(list.isNull() ? "Null Object Reference" : "Invalid Cast");
  if (index < 0) throw Error("Index " + std::to_string(index) + " is out of range");
  const std::size_t at = static_cast<std::size_t>(index);
  auto found = listOrigins().find(array.get());
  // An address can be reused after its list is freed, so the entry counts only if its weak
  // reference still leads to this very list. Otherwise the list is no tracked copy and is changed
  // directly.
  if (found == listOrigins().end() || found->second.list.lock() != array) {
    store(*array, at, value);
    return;
  }
  // Copied because the accessors called below may read other lists by name and so change the
  // table.
  const ListOrigin origin = found->second;
  Ref<Object> object = origin.object.lock();
  const ClassInfo* cls = object ? &object->classInfo() : origin.cls;
  if (!cls) throw Error("Null Object Reference");  // the list's object is gone
  const MemberInfo& m = require(*cls, origin.member);
  const std::string where = cls->name() + "." + origin.member;
  if (!m.set && !m.setProperty)
    throw Error(where + " cannot be written, and a list read from it by name is a copy: its element is not stored");
  // The member's list as it is now, with the one element changed, written back whole.
  Dynamic current = m.get(object.get());
  Ref<DynArray> node = current.asArray();
  // Once a step is missing or is not a list, node stays null through the remaining steps.
  for (std::size_t step : origin.path) node = node && step < node->size() ? (*node)[step].asArray() : nullptr;
  if (!node) throw Error(where + " no longer holds the list this one was read from");
  // The node is shared with current, so this store also changes the value handed to the setter.
  store(*node, at, value);
  write(*cls, object.get(), origin.member, current, true);
  // Done last, so the caller's copy stays unchanged if the setter throws.
  store(*array, at, value);
}

}  // namespace runtime
