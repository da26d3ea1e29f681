// Reads a course file with the game's own loader and reports what a course
// maker needs to know before playing it:
//   check_course [SCENE]        (scene.txt in the working directory without one)
// The exit status is 1 when the file does not load, when the ball cannot rest
// at the start or when a face covers the cup.
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CourseSurvey.h"
#include "course/SceneParser.h"

namespace {

std::string range(const char* axis, float low, float high)
{
    std::ostringstream text;
    text << axis << " " << low << " to " << high;
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::cerr << "usage: check_course [SCENE]" << std::endl;
        return 2;
    }
    const std::string fileName = argc == 2 ? argv[1] : "scene.txt";
    std::ifstream in(fileName);
    if (!in) {
        std::cerr << fileName << ": cannot be opened" << std::endl;
        return 1;
    }
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(in, fileName);
    if (!parser.parse(faces)) {
        std::cerr << parser.getError().describe() << std::endl;
        return 1;
    }
    const CourseSurvey survey(faces);
    std::cout << fileName << ": " << survey.getFaceCount() << " faces; "
              << range("x", survey.getLow().getX(), survey.getHigh().getX()) << ", "
              << range("y", survey.getLow().getY(), survey.getHigh().getY()) << ", "
              << range("z", survey.getLow().getZ(), survey.getHigh().getZ()) << std::endl;
    std::cout << survey.getDownwardFaces() << " faces look down (a ball meets them only from below)" << std::endl;
    std::cout << (survey.isStartSupported() ? "the ball rests at the start (1, 0.07, 1)"
                                            : "PROBLEM: no face holds the ball at the start (1, 0.07, 1)")
              << std::endl;
    std::cout << (survey.isCupOpen() ? "the cup at (7, 0, 23.5) is open"
                                     : "PROBLEM: a face covers the cup at (7, 0, 23.5)")
              << std::endl;
    return survey.isStartSupported() && survey.isCupOpen() ? 0 : 1;
}
