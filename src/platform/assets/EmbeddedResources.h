#pragma once
// The store of resources built into the program, by resource name.
//
// The platform holds no resources of its own: the start-up bootstrap hands it
// the tables that the build generated for the engine and the game. The store
// lives in the Context, so every start begins empty. The bytes belong to the
// program image and live for the whole process.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ResourceTable.h"

namespace platform::assets {

class EmbeddedResources {
 public:
  // Adds a table; raises "Resource defined twice: <name>" when a name is
  // already known (or appears twice in the table), and then adds nothing.
  static void addTable(const ResourceTable& table);

  // The bytes of a resource; raises "Resource not found: <name>".
  static std::span<const std::byte> get(std::string_view name);
  static bool has(std::string_view name);
  // Every name of every table, in byte order.
  static std::vector<std::string> names();
};

}  // namespace platform::assets
