#pragma once
// Slot files in a real folder (internal).

#include "platform/storage/SlotStore.h"

namespace platform::storage {

class FolderSlotStore : public SlotStore {
 public:
  explicit FolderSlotStore(std::string path);

  std::optional<std::vector<uint8_t>> read(const std::string& fileName, std::size_t limit) override;
  void writeAtomic(const std::string& fileName, const std::vector<uint8_t>& bytes) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& fileName) override;
  bool exists(const std::string& fileName) override;
  std::vector<std::string> storedFileNames() override;
  void putStoredFile(const std::string& fileName, std::vector<uint8_t> bytes) override;

  const std::string& path() const { return path_; }

 private:
  std::string pathOf(const std::string& fileName) const;
  void syncFolder();

  std::string path_;
};

}  // namespace platform::storage
