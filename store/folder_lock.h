#pragma once
// The data folder held by one store at a time: an exclusive lock on the folder
// itself, kept while the object lives (the process's whole life in the store).
// A second store on the same folder would remove the first one's unfinished
// saves as leftovers and rename over its documents.
#include <filesystem>
#include <string>

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Locks dir without waiting; false, with the reason in error, when another
  // process holds it or it cannot be opened.
  bool Take(const std::filesystem::path& dir, std::string* error);

 private:
  int fd_ = -1;
};
