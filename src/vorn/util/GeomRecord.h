#pragma once
// Platform geometry values by name: a point, matrix or rectangle reads as a
// record of its numbers and is set from such a record; a value of another
// kind sets nothing.

#include <optional>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"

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
