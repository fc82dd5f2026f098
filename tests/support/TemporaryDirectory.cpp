#include "support/TemporaryDirectory.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skewblox-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    }
    path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TemporaryDirectory::write(const std::string& name, const std::string& contents) const {
    std::string file = pathOf(name);
    std::ofstream(file, std::ios::binary) << contents;
    return file;
}

std::string TemporaryDirectory::pathOf(const std::string& name) const {
    return (path / name).string();
}
