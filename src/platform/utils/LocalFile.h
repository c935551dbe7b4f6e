#pragma once
// Reading a local file as outside input (internal): the file is opened without
// blocking, so a FIFO or a device in its place never hangs the reader; only a
// regular file is read, and never more than a limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::utils {

class LocalFile {
 public:
  enum class Status {
    Read,        // `bytes` holds the whole file
    Missing,     // no such file
    NotRegular,  // a folder, FIFO, device or socket (or, without following links, a link)
    TooLarge,    // more than the limit: `bytes` holds its first limit + 1 bytes
    Failed,      // an OS error, in `error`
  };

  struct Result {
    Status status = Status::Failed;
    int error = 0;  // errno, for Failed
    std::vector<uint8_t> bytes;
  };

  static Result read(const std::string& path, std::size_t limit, bool followLinks);
};

}  // namespace platform::utils
