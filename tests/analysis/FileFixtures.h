/*
 * File helpers for tests: they write and read whole files in binary mode so line endings pass
 * through unchanged, and they check existence with stat, which is also true for a directory.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace femplt::test {

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

} // namespace femplt::test
