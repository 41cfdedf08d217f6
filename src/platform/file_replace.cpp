/*
 * Replaces a file safely by writing a temporary file beside it and renaming it over the target.
 * Open resolves a link to its target, refuses folders and non-regular files, and makes the
 * temporary file. Write appends bytes to it, and Commit flushes it, gives it the mode and renames
 * it. Calls go in that order. Any failure stores a user sentence in error_, and the destructor
 * removes a temporary file that was never committed.
 */
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kb {

namespace {

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// ".name.XXXXXX" beside the target, the name cut so that the whole fits in
// one directory entry: a target whose name is near the limit can still be
// written.
QByteArray TempTemplate(const QString& target) {
  const QFileInfo info(target);
  constexpr int kExtra = 8;  // "." before, ".XXXXXX" after
  QString name = info.fileName();
  while (!name.isEmpty() && QFile::encodeName(name).size() + kExtra > NAME_MAX) name.chop(1);
  // Chopping can leave a lone high surrogate at the end; it is dropped too so the name stays
  // valid.
  if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
  return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + name + QStringLiteral(".XXXXXX"));
}

mode_t NewFileMode() {
  // umask can only be read by setting it, so it is set to 0 and at once put back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

QString FileErrorText(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      return QStringLiteral("没有写入的权限");
    case EROFS:
      return QStringLiteral("磁盘是只读的");
    case ENOSPC:
      return QStringLiteral("磁盘空间不足");
    case EDQUOT:
      return QStringLiteral("超出了磁盘配额");
    case EFBIG:
      return QStringLiteral("文件超出了允许的大小");
    case ENAMETOOLONG:
      return QStringLiteral("文件名太长");
    case ENOENT:
      return QStringLiteral("文件夹不存在");
    case ENOTDIR:
      return QStringLiteral("路径中有一段不是文件夹");
    case EISDIR:
      return QStringLiteral("这是一个文件夹");
    case ELOOP:
      return QStringLiteral("链接太多或成环");
    case EIO:
      return QStringLiteral("磁盘读写出错");
    case EMFILE:
      return QStringLiteral("程序同时打开的文件太多（已到允许的数目）");
    case ENFILE:
      return QStringLiteral("系统中同时打开的文件太多（已到允许的数目）");
    default:
      return QStringLiteral("系统错误 %1（%2）").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)));
  }
}

ReplacingFile::ReplacingFile(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  // The temporary file is removed only if Open made one and Commit never renamed it.
  if (!committed_ && !tempPath_.isEmpty()) ::unlink(QFile::encodeName(tempPath_).constData());
}

bool ReplacingFile::Fail(const QString& what, int err) {
  // err 0 means the message is already a full sentence; otherwise the error phrase and a full stop
  // are added.
  error_ = err ? what + QStringLiteral("：") + FileErrorText(err) + QStringLiteral("。") : what;
  return false;
}

bool ReplacingFile::Open() {
  const QByteArray path = QFile::encodeName(path_);
  target_ = path_;
  struct stat st {};
  // lstat rather than stat, so that a link itself is seen before it is followed.
  if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // The file the link names is the one the user means: replace it, not the link.
    char* real = ::realpath(path.constData(), nullptr);
    if (!real) {
      const int err = errno;
      // "Not found" here is the file the link names; other errors say their own cause.
      if (err == ENOENT) return Fail(QStringLiteral("“%1”是一个链接，它所指的文件找不到，没有写入。").arg(Shown(path_)), 0);
      return Fail(QStringLiteral("“%1”是一个链接，无法跟着它找到所指的文件，没有写入").arg(Shown(path_)), err);
    }
    target_ = QFile::decodeName(real);
    std::free(real);
  }
  const QByteArray target = QFile::encodeName(target_);
  if (::stat(target.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Fail(QStringLiteral("“%1”是一个文件夹，不能作为文件写入。").arg(Shown(path_)), 0);
    if (!S_ISREG(st.st_mode))
      return Fail(QStringLiteral("“%1”不是普通文件（例如是管道或设备），没有写入。").arg(Shown(path_)), 0);
    // Checked up front, because the rename could replace a file the user may not write.
    if (::access(target.constData(), W_OK) != 0)
      return Fail(QStringLiteral("“%1”不能改写").arg(Shown(target_)), errno);
  } else if (errno != ENOENT) {
    return Fail(QStringLiteral("“%1”无法查看").arg(Shown(target_)), errno);
  }
  QByteArray name = TempTemplate(target_);
  // mkostemp fills in the XXXXXX in name, which is why TempPath is read from it afterwards.
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0)
    return Fail(QStringLiteral("无法在文件夹“%1”中建立文件").arg(Shown(QFileInfo(target_).absolutePath())), errno);
  tempPath_ = QFile::decodeName(name);
  return true;
}

bool ReplacingFile::Write(const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes would loop forever; it is reported as a full disk.
    if (n <= 0) return Fail(QStringLiteral("写入文件时出错"), n < 0 ? errno : ENOSPC);
    p += n;
    left -= n;
  }
  return true;
}

bool ReplacingFile::Commit() {
  struct stat old {};
  const QByteArray target = QFile::encodeName(target_);
  // An existing target keeps its permission bits; a new one gets 0666 less the umask.
  const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  // The data reaches the disk before the name does: a crash after the rename
  // leaves the new file whole, not empty.
  if (::fsync(fd_) != 0) return Fail(QStringLiteral("写入文件时出错"), errno);
  if (::fchmod(fd_, mode) != 0) return Fail(QStringLiteral("无法设置文件的权限"), errno);
  const int fd = fd_;
  // fd_ is cleared before close so the destructor never closes it a second time, even when close
  // fails.
  fd_ = -1;
  if (::close(fd) != 0) return Fail(QStringLiteral("写入文件时出错"), errno);
  // The temporary file is in the target's folder, so the rename replaces the target in one step.
  if (::rename(QFile::encodeName(tempPath_).constData(), target.constData()) != 0)
    return Fail(QStringLiteral("无法替换“%1”").arg(Shown(target_)), errno);
  committed_ = true;
  return true;
}

}  // namespace kb
