#include "platform/storage/FolderSlotStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/storage/StorageError.h"
#include "platform/utils/LocalFile.h"

namespace platform::storage {

namespace {

constexpr const char* kFailed = "Input/output error";

[[noreturn]] void raiseErrno(int err) { throw StorageError(std::strerror(err)); }

// Writes every byte, retrying partial writes and interruptions; answers 0 or an errno.
int writeAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Whether `path` still names the file open as `fd`.
bool sameFile(int fd, const std::string& path) {
  struct stat open, named;
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

int fsyncRetry(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

FolderSlotStore::FolderSlotStore(std::string path) : path_(std::move(path)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

std::string FolderSlotStore::pathOf(const std::string& fileName) const { return path_ + "/" + fileName; }

std::optional<std::vector<uint8_t>> FolderSlotStore::read(const std::string& fileName, std::size_t limit) {
  // Not following links, and only a regular file: whatever else stands in the
  // slot's place is left alone.
  utils::LocalFile::Result file = utils::LocalFile::read(pathOf(fileName), limit, false);
  switch (file.status) {
    case utils::LocalFile::Status::Missing: return std::nullopt;
    case utils::LocalFile::Status::NotRegular: throw StorageError("not a regular file");
    case utils::LocalFile::Status::Failed: raiseErrno(file.error);
    default: return std::move(file.bytes);
  }
}

void FolderSlotStore::syncFolder() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) raiseErrno(errno);
  int err = fsyncRetry(fd);
  ::close(fd);
  if (err != 0) raiseErrno(err);
}

std::string FolderSlotStore::temporaryPrefix(const std::string& fileName) { return fileName + ".tmp-"; }

void FolderSlotStore::removeLeftovers(const std::string& fileName) {
  // Only what writers of this slot leave, and only once they are gone: a
  // writer holds its file's lock until the file is published or removed.
  const std::string prefix = temporaryPrefix(fileName);
  DIR* dir = ::opendir(path_.c_str());
  if (!dir) return;  // the write that follows reports the folder's trouble
  while (dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    const std::string path = pathOf(entry->d_name);
    struct stat st;
    // Nothing but a regular file is opened: a device could act on an open.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

int FolderSlotStore::createTemporary(const std::string& fileName, std::string& path) {
  static std::atomic<unsigned> serial = 0;
  const std::string prefix = pathOf(temporaryPrefix(fileName)) + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = prefix + std::to_string(++serial);
    // Always a new file: an entry already there (a link, a FIFO, another
    // writer's file) is never opened, so nothing is written through it and
    // the open cannot block.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      raiseErrno(errno);
    }
    // Locked before anything else, so that no other writer takes it for a
    // leftover. One that already did holds the lock or has removed the name:
    // its file is given up. Where locks are not offered there is no cleaning
    // either.
    bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!taken && sameFile(fd, path)) return fd;
    ::close(fd);
  }
  raiseErrno(EEXIST);
}

void FolderSlotStore::writeAtomic(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  if (failing()) throw StorageError(kFailed);
  removeLeftovers(fileName);
  const std::string target = pathOf(fileName);
  std::string temp;
  const int fd = createTemporary(fileName, temp);
  if (writeHook_) writeHook_();
  int err = writeAll(fd, bytes.data(), bytes.size());
  if (err == 0) err = fsyncRetry(fd);
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(temp.c_str());
  // Closed, and so unlocked, only once the file is published or removed.
  ::close(fd);
  if (err != 0) raiseErrno(err);
  // The rename is durable only once the folder entry is on disk.
  syncFolder();
}

void FolderSlotStore::rename(const std::string& from, const std::string& to) {
  if (failing()) throw StorageError(kFailed);
  const std::string source = pathOf(from), target = pathOf(to);
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    syncFolder();
    return;
  }
  if (errno != EINVAL && errno != ENOSYS) raiseErrno(errno);
  // The file system cannot refuse to replace by itself: check first.
  struct stat st;
  if (::lstat(target.c_str(), &st) == 0) raiseErrno(EEXIST);
  if (::rename(source.c_str(), target.c_str()) != 0) raiseErrno(errno);
  syncFolder();
}

void FolderSlotStore::remove(const std::string& fileName) {
  if (failing()) throw StorageError(kFailed);
  if (::unlink(pathOf(fileName).c_str()) != 0) {
    if (errno == ENOENT) return;
    raiseErrno(errno);
  }
  syncFolder();
}

bool FolderSlotStore::exists(const std::string& fileName) {
  struct stat st;
  return ::lstat(pathOf(fileName).c_str(), &st) == 0;
}

std::vector<std::string> FolderSlotStore::storedFileNames() {
  std::vector<std::string> names;
  DIR* dir = ::opendir(path_.c_str());
  if (!dir) raiseErrno(errno);
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void FolderSlotStore::putStoredFile(const std::string& fileName, std::vector<uint8_t> bytes) {
  const std::string target = pathOf(fileName);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) raiseErrno(errno);
  int err = writeAll(fd, bytes.data(), bytes.size());
  ::close(fd);
  if (err != 0) raiseErrno(err);
}

}  // namespace platform::storage
