#pragma once

#include <filesystem>
#include <string>

// A file's whole contents, byte for byte; empty where it does not exist or cannot be read.
std::string fileBytes(const std::filesystem::path& path);
