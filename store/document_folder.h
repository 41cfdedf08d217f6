#pragma once
// The store's data folder: request paths mapped onto files below it, and
// documents written so that a crash never leaves half of one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class DocumentFolder {
 public:
  explicit DocumentFolder(std::filesystem::path root);

  // The file that a decoded request path names, or nothing when the path could
  // leave the folder: a "." or ".." segment, a hidden segment (the temporary
  // files), a backslash or NUL, or a symbolic link pointing outside. The
  // documents' folder "trdata/3" is the exception: where Store writes through
  // a link there, the documents are read through it too.
  std::optional<std::filesystem::path> Resolve(const std::string& urlPath) const;

  // Reads the document at urlPath; false when there is no such regular file.
  bool Read(const std::string& urlPath, std::string* body) const;

  // Stores body as the document "/trdata/3/<id>.XML": written to a temporary
  // file in the same folder, ".<id>.XML." and six letters or digits, flushed
  // to disk, then renamed over the old one.
  bool Store(int id, const std::string& body, std::string* error) const;

  // Removes the temporary files a store stopped during a save left behind:
  // in the documents' folder, when neither it nor "trdata" is a link, regular
  // files of this process's user named exactly as Store names them and still
  // with the mode mkstemp gives, nothing else. Returns the files removed. Only
  // for a store that holds the folder's lock: another store's save in
  // progress looks the same.
  std::vector<std::filesystem::path> RemoveLeftovers() const;

 private:
  std::filesystem::path root_;
};
