#include "support/TemporaryDirectory.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

// create_directory answers false for a name that is taken, so two tests never share a folder;
// it is portable where mkdtemp is not (Windows).
TemporaryDirectory::TemporaryDirectory() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / ("skewblox-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory in " + base.string());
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
