/*
 * Creates a uniquely named folder, reads and writes whole files in it byte for byte, and deletes
 * it on destruction.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace td::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tiandao-test-XXXXXX").string();
    // `mkdtemp` overwrites the six X's in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TempDir::Write(const std::string& name, const std::string& contents) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path(), ec);
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << contents;
}

}  // namespace td::test
