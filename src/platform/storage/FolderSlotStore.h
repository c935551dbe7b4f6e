#pragma once
// Slot files in a real folder (internal).

#include <functional>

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
  std::optional<std::string> folder() const override { return path_; }

  const std::string& path() const { return path_; }
  // For tests of two writers at once: runs in every later writeAtomic once
  // its temporary file is made, before a byte goes in.
  void setWriteHook(std::function<void()> hook) { writeHook_ = std::move(hook); }

 private:
  std::string pathOf(const std::string& fileName) const;
  void syncFolder();
  // A writer's temporary files are "<fileName>.tmp-<process>-<serial>".
  static std::string temporaryPrefix(const std::string& fileName);
  // Makes a temporary file of this writer's own, locked; answers it open for writing.
  int createTemporary(const std::string& fileName, std::string& path);
  // Removes the temporary files of writers that are gone (killed half-way).
  void removeLeftovers(const std::string& fileName);

  std::string path_;
  std::function<void()> writeHook_;
};

}  // namespace platform::storage
