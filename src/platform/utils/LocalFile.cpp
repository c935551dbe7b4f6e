/*
 * Opens a file, checks on the open descriptor that it is a regular one, then reads it in blocks up
 * to a limit. Outcomes, failures included, come back in the Result instead of being thrown, and
 * each path after a successful open closes the descriptor.
 */
#include "platform/utils/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::utils {

LocalFile::Result LocalFile::read(const std::string& path, std::size_t limit, bool followLinks) {
  Result result;
  // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; O_CLOEXEC
  // keeps the descriptor out of programs started later.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  int fd;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.error = errno;
    // With O_NOFOLLOW, ELOOP means the path itself is a link; when links are followed it means too
    // many of them, an ordinary failure.
    result.status = errno == ENOENT ? Status::Missing : errno == ELOOP && !followLinks ? Status::NotRegular
                                                                                      : Status::Failed;
    return result;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // The status is still Failed, its default. errno is saved first because close may change it.
    result.error = errno;
    ::close(fd);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.status = Status::NotRegular;
    ::close(fd);
    return result;
  }
  // The size is only a hint (the file may change meanwhile): read until the
  // end, and stop one byte past the limit.
  result.bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit) + 1);
  uint8_t buffer[65536];
  while (result.bytes.size() <= limit) {
    // With a limit of 10 at most 11 bytes are requested in all; the eleventh proves the file too
    // large.
    std::size_t want = std::min(sizeof buffer, limit + 1 - result.bytes.size());
    ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.status = Status::Failed;
      result.bytes.clear();
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    result.bytes.insert(result.bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  result.status = result.bytes.size() > limit ? Status::TooLarge : Status::Read;
  return result;
}

}  // namespace platform::utils
