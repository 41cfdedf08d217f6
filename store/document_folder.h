#pragma once
// The store's data folder: request paths mapped onto files below it, and
// documents written so that a crash never leaves half of one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Reads fd from where it stands to its end into *out; false with *err set when
// a read fails, whatever was read before.
bool ReadToEnd(int fd, std::string* out, int* err);

class DocumentFolder {
 public:
  explicit DocumentFolder(std::filesystem::path root);

  // The file that a decoded request path names, or nothing when the path could
  // leave the folder: a "." or ".." segment, a hidden segment (the temporary
  // files), a backslash or NUL, or a symbolic link pointing outside. The
  // documents' folder "trdata/3" is the exception: where Store writes through
  // a link there, the documents are read through it too.
  std::optional<std::filesystem::path> Resolve(const std::string& urlPath) const;

  enum class ReadResult { Read, Missing, Failed };
  // Reads the whole document at urlPath: Missing when there is no such regular
  // file, Failed (with *err the error) when it cannot be read to its end.
  ReadResult Read(const std::string& urlPath, std::string* body, int* err) const;

  // Stores body as the document "/trdata/3/<id>.XML": written to a temporary
  // file in the same folder, ".<id>.XML." and six letters or digits, flushed
  // to disk, then renamed over the old one. On failure *error says what failed
  // where, *err (when given) the error alone.
  bool Store(int id, const std::string& body, std::string* error, int* err = nullptr) const;

  // Makes the documents' folder when missing; false with *error when the store
  // could not write in it.
  bool CheckWritable(std::string* error) const;

  // Removes the temporary files a store stopped during a save left behind:
  // in the documents' folder, when neither it nor "trdata" is a link, regular
  // files of this process's user named exactly as Store names them and still
  // with the mode mkstemp gives, nothing else. Returns the files removed. Only
  // for a store that holds the folder's lock: another store's save in
  // progress looks the same.
  std::vector<std::filesystem::path> RemoveLeftovers() const;

 private:
  std::filesystem::path docs() const { return root_ / "trdata" / "3"; }

  std::filesystem::path root_;
};
