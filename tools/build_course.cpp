// Builds a course file from a layout of greens, patches, walls and a cup (the
// layout language is described in tools/lib/LayoutReader.h):
//   build_course LAYOUT SCENE
#include <iostream>

#include "CourseBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: build_course LAYOUT SCENE" << std::endl;
        return 2;
    }
    CourseBuilder builder;
    if (!builder.readFile(argv[1]) || !builder.writeFile(argv[2])) {
        std::cerr << builder.getError().describe() << std::endl;
        return 1;
    }
    std::cout << argv[2] << ": " << builder.getFaceCount() << " faces" << std::endl;
    return 0;
}
