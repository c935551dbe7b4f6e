/*
 * Picks the base folder from the two environment values, appends the two names given by the caller
 * and creates the whole chain of folders. The path is answered only once it is known to be a
 * folder; otherwise `why` is filled in and nothing is answered.
 */
#include "platform/storage/SaveFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform::storage {

namespace {

// Null, empty and relative values all fail this test, so each of them falls through to the next
// choice.
bool absolute(const char* path) { return path && path[0] == '/'; }

// Makes `path` and its missing parents; answers 0 or an errno.
int makeFolders(const std::string& path) {
  // The search starts at 1 to skip the leading slash: "/a/b/c" makes "/a", then "/a/b", and when
  // no slash is left substr takes the whole path. EEXIST is fine for any part, and folders already
  // there keep their mode.
  for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (at == std::string::npos) break;
  }
  // Something else of that name is no folder to save in.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

std::optional<std::string> SaveFolder::make(const char* dataHome, const char* home, const std::string& company,
                                            const std::string& file, std::string& why) {
  std::string base;
  if (absolute(dataHome)) {
    base = dataHome;
  } else if (absolute(home)) {
    base = std::string(home) + "/.local/share";
  } else {
    why = "neither XDG_DATA_HOME nor HOME names an absolute folder";
    return std::nullopt;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string path = (base == "/" ? "" : base) + "/" + company + "/" + file;
  if (int err = makeFolders(path)) {
    why = "cannot make " + path + ": " + std::strerror(err);
    return std::nullopt;
  }
  return path;
}

}  // namespace platform::storage
