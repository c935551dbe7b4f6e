#pragma once
// A table of resources built into the program (written by the build's
// embedding tool): names sorted by byte value, each with its immutable bytes.

#include <cstddef>

namespace platform::assets {

struct ResourceEntry {
  const char* name;
  const unsigned char* bytes;
  std::size_t size;
};

struct ResourceTable {
  const ResourceEntry* entries;
  std::size_t count;
};

}  // namespace platform::assets
