#pragma once

#include <string>

// A name for a new file that no other program can take: the file is created
// empty under the name with O_EXCL, so of two programs that want one name at
// once only one gets it, and the other the next free one.
class NewFileName {
public:
    // wanted when no file holds it, else the first free of wanted with "-2",
    // "-3"... before its extension ("round-1.json" gives "round-1-2.json").
    // When none can be created (a folder that is missing or refuses new files),
    // wanted itself, whose first write then tells why.
    static std::string claim(const std::string& wanted);
};
