// Plays a plan of strokes through the web page's C interface natively and
// prints every frame's ball, bit for bit, as physics_compare.js prints the
// WebAssembly module's for the same plan. The plan, one command a line:
//   load NAME FOLDER     the course in FOLDER (scene.txt, input.txt, course.txt)
//   stroke ANGLE PRESSES the club turned to ANGLE and PRESSES presses of power up, then struck
//   restart              the ball back at the tee
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "WebApi.h"

namespace {
// The state's places (WebApi.cpp): centre, velocity, angle, strokes, ending.
constexpr int kCenter = 0;
constexpr int kVelocity = 3;
constexpr int kAngle = 10;
constexpr int kFramesDone = 27;
constexpr int kEnding = 28;
// Frame events from Rest on end a stroke.
constexpr int kFirstEnding = 3;
// A ball still moving after this many frames (it may never rest) is left, and
// the course loaded again for the next stroke.
constexpr int kMaxFrames = 5000;

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string bits(double value)
{
    const float f = static_cast<float>(value);
    std::uint32_t word = 0;
    std::memcpy(&word, &f, sizeof word);
    char text[9];
    std::snprintf(text, sizeof text, "%08x", word);
    return text;
}

std::string triple(const double* at)
{
    return bits(at[0]) + " " + bits(at[1]) + " " + bits(at[2]);
}

int length(const std::optional<std::string>& text)
{
    return text ? static_cast<int>(text->size()) : -1;
}

const char* data(const std::optional<std::string>& text)
{
    return text ? text->data() : "";
}

bool load(const std::string& name, const std::string& folder)
{
    const std::optional<std::string> scene = readFile(folder + "/scene.txt");
    const std::optional<std::string> input = readFile(folder + "/input.txt");
    const std::optional<std::string> card = readFile(folder + "/course.txt");
    if (!scene || mg_load(name.c_str(), scene->data(), length(scene), data(input), length(input), data(card),
                          length(card)) == 0) {
        std::cout << "error " << (scene ? mg_error() : "scene.txt: File could not be opened") << "\n";
        return false;
    }
    return true;
}
} // namespace

int main()
{
    std::string command;
    std::string name;
    std::string folder;
    while (std::cin >> command) {
        if (command == "load") {
            std::cin >> name >> folder;
            if (!load(name, folder)) {
                return 1;
            }
            std::cout << "course " << name << " " << mg_course_hash() << "\n";
        } else if (command == "restart") {
            mg_restart();
        } else if (command == "stroke") {
            int angle = 0;
            int presses = 0;
            std::cin >> angle >> presses;
            mg_rotate(angle - static_cast<int>(mg_state()[kAngle]));
            for (int i = 0; i < presses; ++i) {
                mg_power_up();
            }
            std::cout << "stroke " << angle << " " << presses << " " << triple(mg_state() + kCenter) << "\n";
            if (mg_strike() == 0) {
                std::cout << "refused\n";
                continue;
            }
            int event = 0;
            int frames = 0;
            while ((event = mg_frame()) < kFirstEnding && ++frames <= kMaxFrames) {
                const double* state = mg_state();
                std::cout << "f " << triple(state + kCenter) << " " << triple(state + kVelocity) << "\n";
            }
            if (frames > kMaxFrames) {
                std::cout << "moving\n";
                load(name, folder);
                continue;
            }
            const double* state = mg_state();
            std::cout << "end " << event << " " << static_cast<int>(state[kEnding]) << " "
                      << static_cast<int>(state[kFramesDone]) << " " << triple(state + kCenter) << "\n";
        }
    }
    return 0;
}
