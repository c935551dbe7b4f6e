/*
 * Keeps tables of built-in resources and looks entries up by name. addTable sorts pointers to a
 * table's entries and adds them to the store in the Context; every lookup then goes through the
 * tables in the order they were added, with a binary search in each. Only pointers are kept, so
 * entries, names and bytes must outlive the store.
 */
#include "platform/assets/EmbeddedResources.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/PlatformError.h"

namespace platform::assets {

namespace {

// Each table is kept as its entries ordered by name, so a table written by
// hand in any order is searched as reliably as a generated one.
struct Store {
  std::vector<std::vector<const ResourceEntry*>> tables;
};

bool byName(const ResourceEntry* a, const ResourceEntry* b) {
  return std::string_view(a->name) < std::string_view(b->name);
}

const ResourceEntry* find(const std::vector<const ResourceEntry*>& table, std::string_view name) {
  // Gives the first entry whose name is not below the wanted one, which may be the end or another
  // name: with "a" and "c" in the table, "b" lands on "c". The equality test below turns both
  // cases into null.
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const ResourceEntry* e, std::string_view n) { return std::string_view(e->name) < n; });
  return it != table.end() && std::string_view((*it)->name) == name ? *it : nullptr;
}

const ResourceEntry* findAnywhere(std::string_view name) {
  Store& store = Context::state<Store>();
  for (std::size_t i = 0; i < store.tables.size(); ++i)
    if (const ResourceEntry* e = find(store.tables[i], name)) return e;
  return nullptr;
}

}  // namespace

void EmbeddedResources::addTable(const ResourceTable& table) {
  std::vector<const ResourceEntry*> sorted;
  sorted.reserve(table.count);
  for (std::size_t i = 0; i < table.count; ++i) sorted.push_back(&table.entries[i]);
  std::stable_sort(sorted.begin(), sorted.end(), byName);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    std::string_view name = sorted[i]->name;
    // Equal names are neighbours after the sort, so one comparison finds a repeat within the
    // table. The table joins the store only after the whole loop, so a throw leaves no part of it
    // behind.
    if ((i > 0 && name == sorted[i - 1]->name) || findAnywhere(name))
      throw PlatformError("Resource defined twice: " + std::string(name));
  }
  Context::state<Store>().tables.push_back(std::move(sorted));
}

std::span<const std::byte> EmbeddedResources::get(std::string_view name) {
  const ResourceEntry* e = findAnywhere(name);
  if (!e) throw PlatformError("Resource not found: " + std::string(name));
  return {reinterpret_cast<const std::byte*>(e->bytes), e->size};
}

bool EmbeddedResources::has(std::string_view name) { return findAnywhere(name) != nullptr; }

std::vector<std::string> EmbeddedResources::names() {
  std::vector<std::string> out;
  Store& store = Context::state<Store>();
  for (std::size_t i = 0; i < store.tables.size(); ++i)
    for (std::size_t k = 0; k < store.tables[i].size(); ++k) out.emplace_back(store.tables[i][k]->name);
  // Each table is in order by itself, but several joined end to end are not.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform::assets
