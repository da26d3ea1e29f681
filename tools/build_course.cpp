// Builds a course file from a layout of greens, patches, walls and a cup (the
// layout language is described in tools/lib/CourseBuilder.h):
//   build_course LAYOUT SCENE
#include <fstream>
#include <iostream>
#include <string>

#include "CourseBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: build_course LAYOUT SCENE" << std::endl;
        return 2;
    }
    std::ifstream layout(argv[1]);
    if (!layout) {
        std::cerr << argv[1] << ": cannot be opened" << std::endl;
        return 1;
    }
    CourseBuilder builder;
    std::string error;
    if (!builder.read(layout, error)) {
        std::cerr << argv[1] << ": " << error << std::endl;
        return 1;
    }
    std::ofstream scene(argv[2]);
    builder.write(scene);
    if (!scene.flush()) {
        std::cerr << argv[2] << ": cannot be written" << std::endl;
        return 1;
    }
    std::cout << argv[2] << ": " << builder.getFaceCount() << " faces" << std::endl;
    return 0;
}
