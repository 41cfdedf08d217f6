#pragma once
// A file written in place of another only once it is whole: the new bytes go
// to a temporary file beside the file they replace and are renamed over it
// at the end, so a write cut short (a full disk, a file-size limit) leaves
// the old file byte for byte as it was.
#include <QString>

namespace kb {

class ReplacingFile {
 public:
  explicit ReplacingFile(const QString& path);
  // Removes the temporary file unless it was put in place.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Finds the file to replace and makes the temporary file beside it. A link
  // is followed to the file it names, which is then the one replaced (the link
  // stays); a dangling link, a folder, a fifo or any other file that is not a
  // regular file is refused. False, with errorString(), when refused or when
  // no file can be made beside the target.
  bool Open();
  // The temporary file, for a writer that opens it by name.
  QString TempPath() const { return tempPath_; }
  // Appends bytes to the temporary file; false, with errorString(), when not
  // all of them were written.
  bool Write(const QByteArray& bytes);
  // Puts the temporary file in place: flushed to disk, given the mode of the
  // file it replaces (an ordinary new file's otherwise), renamed over the
  // target. False, with errorString(), when any step failed; the target then
  // stays as it was.
  bool Commit();
  // Why the last step failed, in a sentence for the user.
  QString errorString() const { return error_; }

 private:
  bool Fail(const QString& what, int err);

  QString path_;
  QString target_;    // the file replaced: path_, or what the link names
  QString tempPath_;
  int fd_ = -1;
  bool committed_ = false;
  QString error_;
};

// A system error number (errno) as a short phrase for the user.
QString FileErrorText(int err);

}  // namespace kb
