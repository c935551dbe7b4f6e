#pragma once
// Platform geometry values by name: a point, matrix or rectangle reads as a
// record of its numbers and is set from such a record; a value of another
// kind sets nothing.
//
// As an argument or a member of a call or write by name (runtime/Reflect.h)
// such a value is a record, or any object, with those fields (a missing one
// reads 0); null raises "Null Object Reference", any other value "Invalid
// Cast". A result of such a type is a new record.

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"

namespace vorn::util::geomrecord {

inline runtime::Dynamic toRecord(const platform::geom::Point& p) {
  auto r = runtime::make<runtime::Record>();
  r->set("x", p.x);
  r->set("y", p.y);
  return runtime::Dynamic(r);
}

inline runtime::Dynamic toRecord(const platform::geom::Matrix& m) {
  auto r = runtime::make<runtime::Record>();
  r->set("a", m.a);
  r->set("b", m.b);
  r->set("c", m.c);
  r->set("d", m.d);
  r->set("tx", m.tx);
  r->set("ty", m.ty);
  return runtime::Dynamic(r);
}

inline runtime::Dynamic toRecord(const platform::geom::Rectangle& rect) {
  auto r = runtime::make<runtime::Record>();
  r->set("x", rect.x);
  r->set("y", rect.y);
  r->set("width", rect.width);
  r->set("height", rect.height);
  return runtime::Dynamic(r);
}

inline std::optional<platform::geom::Point> pointFrom(const runtime::Dynamic& v) {
  const runtime::Ref<runtime::Record> r = v.asRecord();
  if (!r) return std::nullopt;
  return platform::geom::Point{r->get("x").asFloat(), r->get("y").asFloat()};
}

inline std::optional<platform::geom::Matrix> matrixFrom(const runtime::Dynamic& v) {
  const runtime::Ref<runtime::Record> r = v.asRecord();
  if (!r) return std::nullopt;
  return platform::geom::Matrix(r->get("a").asFloat(), r->get("b").asFloat(), r->get("c").asFloat(),
                                r->get("d").asFloat(), r->get("tx").asFloat(), r->get("ty").asFloat());
}

inline std::optional<platform::geom::Rectangle> rectFrom(const runtime::Dynamic& v) {
  const runtime::Ref<runtime::Record> r = v.asRecord();
  if (!r) return std::nullopt;
  return platform::geom::Rectangle{r->get("x").asFloat(), r->get("y").asFloat(), r->get("width").asFloat(),
                                   r->get("height").asFloat()};
}

}  // namespace vorn::util::geomrecord

namespace vorn::util::geomrecord {

// The numbers of a value given by name, in the order of `names`.
template <std::size_t N>
std::array<double, N> fieldsOf(const runtime::Dynamic& v, const char* const (&names)[N]) {
  if (v.isNull()) throw runtime::Error("Null Object Reference");
  std::array<double, N> out{};
  const runtime::Ref<runtime::Record> record = v.asRecord();
  for (std::size_t i = 0; i < N; ++i)
    out[i] = record ? record->get(names[i]).asFloat() : runtime::getField(v.asObject(), names[i]).asFloat();
  return out;
}

// The value given by name that a call wrote through: its fields become those
// of `value`, and it is handed back.
template <class V>
runtime::Dynamic writeInto(const runtime::Dynamic& given, const V& value) {
  const runtime::Ref<runtime::Record> record = given.asRecord();
  const runtime::Ref<runtime::Record> fields = toRecord(value).asRecord();
  for (const auto& [name, field] : fields->fields())
    record ? record->set(name, field) : runtime::setProperty(given.asObject(), name, field);
  return given;
}

inline bool isFields(const runtime::Dynamic& v) {
  return v.isNull() || v.kind() == runtime::Dynamic::Kind::Record || v.kind() == runtime::Dynamic::Kind::Object;
}

}  // namespace vorn::util::geomrecord

template <>
struct runtime::FromDynamic<platform::geom::Point> {
  static platform::geom::Point convert(const Dynamic& v) {
    auto [x, y] = vorn::util::geomrecord::fieldsOf(v, {"x", "y"});
    return {x, y};
  }
};
template <>
struct runtime::FromDynamic<platform::geom::Rectangle> {
  static platform::geom::Rectangle convert(const Dynamic& v) {
    auto [x, y, width, height] = vorn::util::geomrecord::fieldsOf(v, {"x", "y", "width", "height"});
    return {x, y, width, height};
  }
};
template <>
struct runtime::FromDynamic<platform::geom::Matrix> {
  static platform::geom::Matrix convert(const Dynamic& v) {
    auto [a, b, c, d, tx, ty] = vorn::util::geomrecord::fieldsOf(v, {"a", "b", "c", "d", "tx", "ty"});
    return platform::geom::Matrix(a, b, c, d, tx, ty);
  }
};

template <class V>
  requires std::is_same_v<V, platform::geom::Point> || std::is_same_v<V, platform::geom::Rectangle> ||
           std::is_same_v<V, platform::geom::Matrix>
struct runtime::DynamicFits<V> {
  static bool check(const Dynamic& v) { return vorn::util::geomrecord::isFields(v); }
};
template <class V>
  requires std::is_same_v<V, platform::geom::Point> || std::is_same_v<V, platform::geom::Rectangle> ||
           std::is_same_v<V, platform::geom::Matrix>
struct runtime::ToDynamic<V> {
  static Dynamic convert(const V& value) { return vorn::util::geomrecord::toRecord(value); }
};
