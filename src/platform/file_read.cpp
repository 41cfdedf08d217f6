#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kb {

namespace {

ReadOpen Refusal(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return ReadOpen::Missing;
    case EACCES:
    case EPERM:
      return ReadOpen::Denied;
    case EISDIR:
      return ReadOpen::Folder;
    case EMFILE:
      return ReadOpen::NoDescriptors;
    case ENFILE:
      return ReadOpen::NoSystemDescriptors;
    default:
      return ReadOpen::Failed;
  }
}

ReadOpen KindRefused(mode_t mode) { return S_ISDIR(mode) ? ReadOpen::Folder : ReadOpen::NotRegular; }

}  // namespace

ReadOpen OpenForReading(const QString& path, QFile& file) {
  const QByteArray name = QFile::encodeName(path);
  // Something that is no regular file is not even opened: opening a device
  // can act on it.
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) return Refusal(errno);
  if (!S_ISREG(st.st_mode)) return KindRefused(st.st_mode);
  // It may be replaced before the open: the open does not wait on a fifo,
  // and what it gave is looked at again.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Refusal(errno);
  ReadOpen refused = ReadOpen::Opened;
  if (::fstat(fd, &st) != 0) refused = Refusal(errno);
  else if (!S_ISREG(st.st_mode)) refused = KindRefused(st.st_mode);
  else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    refused = Refusal(errno);
  if (refused != ReadOpen::Opened) {
    ::close(fd);
    return refused;
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return ReadOpen::Failed;
  }
  return ReadOpen::Opened;
}

bool NoFileAt(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return errno != EACCES && errno != EPERM;
  return !S_ISREG(st.st_mode);
}

}  // namespace kb
