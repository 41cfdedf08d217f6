/*
 * Holds an exclusive flock on the folder's own descriptor, taken without waiting and kept as long
 * as fd_ stays open.
 */
#include "folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::~FolderLock() {
  // Closing the descriptor lets the lock go.
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::Take(const std::filesystem::path& dir, std::string* error) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open the data folder " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  int r = 0;
  // Retries only when a signal interrupts the call. EWOULDBLOCK means another open descriptor
  // holds the lock.
  while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    *error = err == EWOULDBLOCK ? "the data folder " + dir.string() + " is in use by another store"
                                : "cannot lock the data folder " + dir.string() + ": " + std::strerror(err);
    return false;
  }
  // A later successful Take closes the earlier descriptor.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}
