#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// The third-party corpora lie beside the project and are never copied into it,
// so a clone on its own has none. A test that reads one is skipped then, with
// one line naming the folder; where they must be there (CI sets
// MINIGOLF_REQUIRE_CORPORA=1) an absent corpus fails the test instead.
namespace Corpora {

inline const std::filesystem::path kRoot(MINIGOLF_CORPORA_DIR);
constexpr const char* kRequiredVariable = "MINIGOLF_REQUIRE_CORPORA";

inline bool required()
{
    const char* value = std::getenv(kRequiredVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

inline std::string absence(const std::filesystem::path& folder)
{
    return "the third-party corpus folder " + folder.string() + " is absent";
}

} // namespace Corpora

// Ends the calling test unless folder exists: skipped, or failed when the
// environment requires the corpora.
#define REQUIRE_CORPUS(folder)                                                                     \
    do {                                                                                           \
        if (!std::filesystem::is_directory(folder)) {                                              \
            if (Corpora::required()) {                                                             \
                FAIL() << Corpora::absence(folder) << " (" << Corpora::kRequiredVariable << "=1)"; \
            }                                                                                      \
            GTEST_SKIP() << Corpora::absence(folder);                                              \
        }                                                                                          \
    } while (false)
