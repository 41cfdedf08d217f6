#include "document_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
  const fs::path docs = root_ / "trdata" / "3";
  if (p.parent_path() != docs) return std::nullopt;
  const fs::path realDocs = fs::canonical(docs, ec);
  if (ec || real.parent_path() != realDocs || real.extension() != ".XML") return std::nullopt;
  return real;
}

bool DocumentFolder::Read(const std::string& urlPath, std::string* body) const {
  const auto p = Resolve(urlPath);
  std::error_code ec;
  if (!p || !fs::is_regular_file(*p, ec)) return false;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *body = s.str();
  return static_cast<bool>(in) || in.eof();
}

bool DocumentFolder::Store(int id, const std::string& body, std::string* error) const {
  const fs::path dir = root_ / "trdata" / "3";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    *error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  const std::string name = DocumentName(id);
  std::string tmpl = (dir / ("." + name + "." + std::string(kTempSuffixLength, 'X'))).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    *error = std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  const fs::path tmp(buf.data());
  const bool written = WriteAll(fd, body) && ::fsync(fd) == 0 && ::fchmod(fd, 0644) == 0;
  const int savedErrno = errno;
  ::close(fd);
  if (!written) {
    fs::remove(tmp, ec);
    *error = std::string("cannot write the document: ") + std::strerror(savedErrno);
    return false;
  }
  fs::rename(tmp, dir / name, ec);
  if (ec) {
    *error = "cannot put the document in place: " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  SyncFolder(dir);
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
