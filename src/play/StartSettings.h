#pragma once

#include <istream>
#include <optional>
#include <string>

#include "geometry/Triple.h"
#include "text/FileError.h"

// The ball's starting state from "input.txt": six records, each a label word
// and its numbers — centre (3), radius (1), velocity (3) and three corner
// points (3 each) that play no part in the game.
class StartSettings {
public:
    // The ball of the bundled courses (world units), for a course without this file.
    static constexpr double kDefaultRadius = 0.05;

    // Reads the records from in; on a problem returns nothing and sets error
    // to the line and the record that is wrong, fileName naming the file.
    static std::optional<StartSettings> parse(std::istream& in, const std::string& fileName, FileError& error);
    // The same, with the problem as the one line that describes it.
    static std::optional<StartSettings> parse(std::istream& in, const std::string& fileName, std::string& error);

    Triple getCenter() const { return m_center; }
    double getRadius() const { return m_radius; }
    Triple getVelocity() const { return m_velocity; }

private:
    Triple m_center;
    double m_radius = 0.0;
    Triple m_velocity;
};
