/*
 * Declares the store that holds its files in one map, so they last only as long as the store
 * object. Simulated failures come from the flag in the base class, and folder() keeps its base
 * answer of none.
 */
#pragma once
// Slot files kept in memory (internal): the headless backend's default store.

#include <map>

#include "platform/storage/SlotStore.h"

namespace platform::storage {

class MemorySlotStore : public SlotStore {
 public:
  std::optional<std::vector<uint8_t>> read(const std::string& fileName, std::size_t limit) override;
  void writeAtomic(const std::string& fileName, const std::vector<uint8_t>& bytes) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& fileName) override;
  bool exists(const std::string& fileName) override;
  std::vector<std::string> storedFileNames() override;
  void putStoredFile(const std::string& fileName, std::vector<uint8_t> bytes) override;

 private:
  // Ordered by name, so storedFileNames lists the files sorted. An entry with no bytes is an
  // existing empty file, not a missing one.
  std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace platform::storage
