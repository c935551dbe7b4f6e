/*
 * Keeps slot files in a map from file name to bytes, following the same contract as a real folder.
 * Writes, renames and deletes first consult the base class's failing flag and raise before
 * touching the map, so a simulated failure changes nothing. Reads, listing and planting ignore
 * that flag, which lets a test look at the stored files while storage is failing.
 */
#include "platform/storage/MemorySlotStore.h"

#include "platform/storage/StorageError.h"

namespace platform::storage {

namespace {
// The reason a failing store gives, as the OS would for an unwritable folder.
constexpr const char* kFailed = "Input/output error";
}  // namespace

std::optional<std::vector<uint8_t>> MemorySlotStore::read(const std::string& fileName, std::size_t limit) {
  auto it = files_.find(fileName);
  if (it == files_.end()) return std::nullopt;
  const std::vector<uint8_t>& bytes = it->second;
  // An oversized file answers one byte more than the limit, so the caller can tell it from one
  // that just fits: with a limit of 4, a 10-byte file gives 5 bytes and a 4-byte file comes back
  // whole.
  if (bytes.size() > limit) return std::vector<uint8_t>(bytes.begin(), bytes.begin() + (limit + 1));
  return bytes;
}

void MemorySlotStore::writeAtomic(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  if (failing()) throw StorageError(kFailed);
  files_[fileName] = bytes;
}

void MemorySlotStore::rename(const std::string& from, const std::string& to) {
  if (failing()) throw StorageError(kFailed);
  auto it = files_.find(from);
  if (it == files_.end()) throw StorageError("No such file or directory");
  // Renaming a file to its own name also ends here, since the source itself counts as the existing
  // target.
  if (files_.count(to)) throw StorageError("File exists");
  // The bytes are moved out before the erase, which destroys the map entry that holds them.
  std::vector<uint8_t> bytes = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(bytes);
}

void MemorySlotStore::remove(const std::string& fileName) {
  if (failing()) throw StorageError(kFailed);
  files_.erase(fileName);
}

bool MemorySlotStore::exists(const std::string& fileName) { return files_.count(fileName) != 0; }

std::vector<std::string> MemorySlotStore::storedFileNames() {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files_) names.push_back(name);
  return names;
}

void MemorySlotStore::putStoredFile(const std::string& fileName, std::vector<uint8_t> bytes) {
  files_[fileName] = std::move(bytes);
}

}  // namespace platform::storage
