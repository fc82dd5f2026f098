#pragma once

#include <filesystem>
#include <string>

// A fresh directory under the system's temporary folder, removed with everything in it.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Writes contents byte for byte to the file name in the directory; returns its path.
    std::string write(const std::string& name, const std::string& contents) const;
    std::string pathOf(const std::string& name) const; // path of a file that need not exist

    std::filesystem::path path;
};
