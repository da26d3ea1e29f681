#pragma once

#include <sys/types.h>

// The modes of the files the program makes.
struct FileMode {
    // Read and write for everyone the umask lets through, as any new file.
    static constexpr mode_t kNewFile = 0666;
};
