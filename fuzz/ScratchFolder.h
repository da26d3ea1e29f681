#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A folder for a fuzzer whose code under test reads files by name: made once
// for the whole run, in memory where the system has it (every input costs a
// tenth there), and removed when the fuzzer ends.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::error_code ignored;
        const std::filesystem::path parent = std::filesystem::is_directory(kMemoryFolder, ignored)
                                                 ? std::filesystem::path(kMemoryFolder)
                                                 : std::filesystem::temp_directory_path();
        std::string name = (parent / "minigolf_fuzz.XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            std::abort();
        }
        m_path = name;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    static constexpr const char* kMemoryFolder = "/dev/shm";

    std::filesystem::path m_path;
};
