#pragma once
// A named record kept in a slot file of its own between runs.
//
// One object per name per process; its file is read on the first request.
// A stored copy that cannot be read back is moved aside (never deleted) and
// the slot starts empty. Every failure to read, write or delete raises
// StorageError; flush either writes the whole file or leaves the old one.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Ref.h"
#include "platform/storage/SharedObjectFlushStatus.h"
#include "runtime/Dynamic.h"

namespace platform::storage {

class SharedObject : public runtime::Object {
  VORN_CLASS()
 public:
  // `localPath` and `secure` are accepted and ignored.
  static Ref<SharedObject> getLocal(const std::string& name, std::optional<std::string> localPath = std::nullopt,
                                    bool secure = false);

  // 1 to 64 of A-Z, a-z, 0-9, '_' and '-'.
  static bool isValidName(const std::string& name);
  // The folder of the slot files, for messages; none when there is no save
  // folder or the files are kept in memory.
  static std::optional<std::string> storageFolder();

  void init(std::string name, Ref<runtime::Record> data);

  // Shared by reference: changes made through it are what flush writes.
  const Ref<runtime::Record>& get_data() const { return data_; }
  const std::string& get_name() const { return name_; }

  // Writes the record durably; never answers PENDING. `minDiskSpace` is ignored.
  SharedObjectFlushStatus flush(int32_t minDiskSpace = 0);
  // Deletes the stored file; `data` keeps its fields.
  void clear();

 private:
  std::string name_;
  Ref<runtime::Record> data_;
};

}  // namespace platform::storage
