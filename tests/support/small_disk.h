// A small file system of its own for a test: a tmpfs of a given size mounted in a mount
// namespace of the calling thread's own, so that nothing outside the test sees it and it
// goes when the test's process does. The programs the thread starts see it too. Needs root.
#pragma once

#include <cstddef>
#include <string>

class SmallDisk {
 public:
  /// Mounts a tmpfs of `bytes` on the existing folder `folder`.
  SmallDisk(const std::string& folder, size_t bytes);
  /// Unmounts it.
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return failure_.empty(); }
  /// Why it could not be mounted.
  const std::string& failure() const { return failure_; }

  /// Fills what is left of the disk with the file `name`.
  void Fill(const std::string& name) const;

 private:
  std::string folder_;
  std::string failure_;
};
