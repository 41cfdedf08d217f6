#include "document_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// What mkstemp puts in place of "XXXXXX".
constexpr std::string_view kTempLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kTempSuffixLength = 6;
// The mode mkstemp gives the file it creates.
constexpr mode_t kTempMode = 0600;

std::string DocumentName(int id) { return std::to_string(id) + ".XML"; }

// True for ".<id>.XML.<six letters or digits>" with id a school identifier
// written as Store writes it.
bool IsTempName(const std::string& name) {
  const size_t ext = name.find(".XML.");
  if (name.size() < 2 || name[0] != '.' || ext == std::string::npos ||
      name.size() != ext + 5 + kTempSuffixLength)
    return false;
  const std::string id = name.substr(1, ext - 1);
  if (id.empty() || id.size() > 6 || id.find_first_not_of("-0123456789") != std::string::npos) return false;
  const long v = std::strtol(id.c_str(), nullptr, 10);
  if (v < -32768 || v > 32767 || std::to_string(v) != id) return false;
  return name.find_first_not_of(kTempLetters, ext + 5) == std::string::npos;
}

bool Within(const fs::path& root, const fs::path& p) {
  auto r = root.begin();
  auto q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (q == p.end() || *r != *q) return false;
  }
  return true;
}

}  // namespace

DocumentFolder::DocumentFolder(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> DocumentFolder::Resolve(const std::string& urlPath) const {
  if (urlPath.empty() || urlPath[0] != '/') return std::nullopt;
  if (urlPath.find('\0') != std::string::npos || urlPath.find('\\') != std::string::npos) return std::nullopt;
  fs::path p = root_;
  std::stringstream parts(urlPath.substr(1));
  std::string seg;
  bool any = false;
  while (std::getline(parts, seg, '/')) {
    if (seg.empty()) continue;
    if (seg[0] == '.') return std::nullopt;
    p /= seg;
    any = true;
  }
  if (!any) return std::nullopt;
  std::error_code ec;
  const fs::path realRoot = fs::canonical(root_, ec);
  if (ec) return std::nullopt;
  const fs::path real = fs::weakly_canonical(p, ec);
  if (ec) return std::nullopt;
  if (Within(realRoot, real)) return real;
  // Saves go through "trdata" and "trdata/3" wherever links there lead, so a
  // document asked for by that path is served from the same place. Only the
  // documents themselves, directly in that folder, as saves write them: what
  // else lies below a link's target, and a link anywhere else, lead nowhere.
  if (p.parent_path() != docs()) return std::nullopt;
  const fs::path realDocs = fs::canonical(docs(), ec);
  if (ec || real.parent_path() != realDocs || real.extension() != ".XML") return std::nullopt;
  return real;
}

bool ReadToEnd(int fd, std::string* out, int* err) {
  out->clear();
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    out->append(buf, static_cast<size_t>(n));
  }
}

DocumentFolder::ReadResult DocumentFolder::Read(const std::string& urlPath, std::string* body, int* err) const {
  const auto p = Resolve(urlPath);
  if (!p) return ReadResult::Missing;
  const int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *err = errno;
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  }
  // Only a regular file is a document (a fifo, opened without waiting, is not).
  struct stat st {};
  ReadResult r = ReadResult::Missing;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    r = ReadToEnd(fd, body, err) ? ReadResult::Read : ReadResult::Failed;
  ::close(fd);
  if (r != ReadResult::Read) body->clear();
  return r;
}

bool DocumentFolder::Store(int id, const std::string& body, std::string* error, int* err) const {
  const fs::path dir = docs();
  // Keeps the error for the caller whatever the clean-up does to errno.
  const auto fail = [&](const std::string& what, int e) {
    *error = what + ": " + std::strerror(e);
    if (err) *err = e;
    return false;
  };
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create " + dir.string(), ec.value());
  const std::string name = DocumentName(id);
  std::string tmpl = (dir / ("." + name + "." + std::string(kTempSuffixLength, 'X'))).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) return fail("cannot create a temporary file", errno);
  const fs::path tmp(buf.data());
  const bool written = WriteAll(fd, body) && ::fsync(fd) == 0 && ::fchmod(fd, 0644) == 0;
  const int writeError = errno;
  ::close(fd);
  if (!written) {
    fs::remove(tmp, ec);
    return fail("cannot write the document", writeError);
  }
  fs::rename(tmp, dir / name, ec);
  if (ec) {
    const int renameError = ec.value();
    fs::remove(tmp, ec);
    return fail("cannot put the document in place", renameError);
  }
  SyncFolder(dir);
  return true;
}

bool DocumentFolder::CheckWritable(std::string* error) const {
  const fs::path dir = docs();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    *error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  // Asked with the store's own rights, as its saves will be made.
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    *error = "cannot write in " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::vector<fs::path> DocumentFolder::RemoveLeftovers() const {
  std::vector<fs::path> removed;
  // Opened a step at a time, refusing links: a documents' folder that is a link
  // (or lies below one) leads out of the data folder, where nothing is ours.
  const int rootFd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd < 0) return removed;
  const int dataFd = ::openat(rootFd, "trdata", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  ::close(rootFd);
  if (dataFd < 0) return removed;
  const int dirFd = ::openat(dataFd, "3", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  ::close(dataFd);
  if (dirFd < 0) return removed;
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return removed;
  }
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir)) {
    if (IsTempName(e->d_name)) names.push_back(e->d_name);
  }
  for (const std::string& name : names) {
    struct stat st {};
    // What mkstemp made and the store has not yet finished: a regular file of
    // the store's own user, not a link, with mkstemp's mode (a finished one is
    // given 0644 just before it is renamed). Anything else is somebody's file.
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_mode & 07777) != kTempMode || st.st_uid != ::geteuid() || st.st_nlink != 1)
      continue;
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) removed.push_back(root_ / "trdata" / "3" / name);
  }
  ::closedir(dir);
  return removed;
}
