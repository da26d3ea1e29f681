/*
 * Ties a temporary directory and a change of working directory to the lifetime of an object, so
 * that a test that ends early still cleans up.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "minigolf-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer that ends in a null byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    m_path = buffer.data();
}

TempDir::~TempDir()
{
    // The overload with an error code does not report a failed removal by throwing, which would
    // end the program from a destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path TempDir::write(const std::string& name, const std::string& content) const
{
    const fs::path file = m_path / name;
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file;
}

WorkingDirectory::WorkingDirectory(const fs::path& dir) : m_previous(fs::current_path())
{
    fs::current_path(dir);
}

WorkingDirectory::~WorkingDirectory()
{
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}
