#pragma once
// Where slot files live (internal): a real folder, or an in-memory map that
// behaves the same for the headless backend. Files are flat names in one folder.
//
// Failures raise StorageError carrying only the reason (an OS message); the
// shared object puts its own "SharedObject: cannot ... '<name>': " in front.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::storage {

class SlotStore {
 public:
  static std::unique_ptr<SlotStore> memory();
  // A folder that already exists (the SDL backend's save folder, a test's temporary folder).
  static std::unique_ptr<SlotStore> folder(std::string path);

  virtual ~SlotStore() = default;

  // The file's bytes; none when it does not exist. Any other failure raises,
  // and so does anything but a regular file (never opened in a way that could
  // block, never followed through a link). `limit`: a file larger than this
  // reads as exactly limit + 1 bytes, so a hostile file is never loaded whole.
  virtual std::optional<std::vector<uint8_t>> read(const std::string& fileName, std::size_t limit) = 0;
  // Replaces the file atomically: a new temporary file of this writer's own
  // is written, synced and renamed over it, then the folder is synced. On
  // failure the temporary file is removed and the old file is untouched. Two
  // writers at once each publish a whole file; the last one wins.
  virtual void writeAtomic(const std::string& fileName, const std::vector<uint8_t>& bytes) = 0;
  // Renames without replacing: raises when `to` exists.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Deletes the file; a missing file is fine.
  virtual void remove(const std::string& fileName) = 0;
  virtual bool exists(const std::string& fileName) = 0;
  // The folder the files are in, for messages; none for the in-memory store.
  virtual std::optional<std::string> folder() const { return std::nullopt; }

  // For the headless harness: look at and plant files, and make storage fail.
  std::optional<std::vector<uint8_t>> storedFile(const std::string& fileName);
  virtual std::vector<std::string> storedFileNames() = 0;
  // Plants a file directly (not affected by failStorage).
  virtual void putStoredFile(const std::string& fileName, std::vector<uint8_t> bytes) = 0;
  // While on, every write, rename and delete fails with a storage error.
  void failStorage(bool fail) { failing_ = fail; }
  bool failing() const { return failing_; }

 private:
  bool failing_ = false;
};

}  // namespace platform::storage
