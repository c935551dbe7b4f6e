/*
 * Makes the two kinds of store, so callers need only the abstract interface.
 */
#include "platform/storage/SlotStore.h"

#include <limits>

#include "platform/storage/FolderSlotStore.h"
#include "platform/storage/MemorySlotStore.h"

namespace platform::storage {

std::unique_ptr<SlotStore> SlotStore::memory() { return std::make_unique<MemorySlotStore>(); }

std::unique_ptr<SlotStore> SlotStore::folder(std::string path) {
  return std::make_unique<FolderSlotStore>(std::move(path));
}

std::optional<std::vector<uint8_t>> SlotStore::storedFile(const std::string& fileName) {
  // One below the maximum, because a store may compute limit + 1, which would otherwise wrap to 0.
  return read(fileName, std::numeric_limits<std::size_t>::max() - 1);
}

}  // namespace platform::storage
