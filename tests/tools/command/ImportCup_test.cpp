#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// A 3 x 3 green of unit squares at height 0.02, facing up, with the middle
// square left out when holed; with zUp its height runs along the model's z.
std::string greenModel(bool holed, bool zUp)
{
    std::ostringstream obj;
    for (int z = 0; z <= 3; ++z) {
        for (int x = 0; x <= 3; ++x) {
            obj << "v " << x << " " << (zUp ? -z : 0.02) << " " << (zUp ? 0.02 : z) << "\n";
        }
    }
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 3; ++x) {
            if (holed && x == 1 && z == 1) {
                continue;
            }
            const int a = z * 4 + x + 1;
            // Listed anticlockwise seen from above, so that the faces look up.
            obj << "f " << a << " " << a + 4 << " " << a + 5 << " " << a + 1 << "\n";
        }
    }
    return obj.str();
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Imported {
    CommandRun text;
    json report;
    std::string card;
};

Imported importModel(const std::string& model, const std::vector<std::string>& options = {})
{
    const TempDir dir;
    const std::string file = dir.write("green.obj", model).string();
    std::vector<std::string> textRun = {MINIGOLF_COURSE_BINARY, "import", file, (dir.path() / "a").string()};
    std::vector<std::string> jsonRun = {MINIGOLF_COURSE_BINARY, "import", file, (dir.path() / "b").string(), "--json"};
    textRun.insert(textRun.end(), options.begin(), options.end());
    jsonRun.insert(jsonRun.end(), options.begin(), options.end());
    Imported imported{CommandRun::of(textRun), nullptr, ""};
    const CommandRun asJson = CommandRun::of(jsonRun);
    EXPECT_EQ(asJson.status, 0) << asJson.errors;
    imported.report = json::parse(asJson.output);
    imported.card = readFile(dir.path() / "a" / "course.txt");
    return imported;
}

bool warns(const json& report, const std::string& warning)
{
    const json& warnings = report.at("warnings");
    return std::find(warnings.begin(), warnings.end(), warning) != warnings.end();
}

// A hole in the green is the cup: its line goes into the starter course.txt.
TEST(ImportCup, AHoleInTheModelIsTheCup)
{
    const Imported imported = importModel(greenModel(true, false));
    ASSERT_EQ(imported.text.status, 0) << imported.text.errors;
    EXPECT_NE(imported.text.output.find("found a cup in the model at (1.5, 0, 1.5)\n"), std::string::npos)
        << imported.text.output;
    EXPECT_NE(imported.card.find("\ncup 1.5 0 1.5\n"), std::string::npos) << imported.card;
    EXPECT_EQ(imported.report.at("cupFound"), json::array({1.5, 0.0, 1.5}));
    EXPECT_EQ(imported.report.at("cup"), json::array({1.5, 0.0, 1.5}));
    EXPECT_TRUE(imported.report.at("warnings").empty()) << imported.report;
}

// Without a cup in the model the default one lies far beyond it: a warning.
TEST(ImportCup, ADefaultCupOutsideTheModelIsAWarning)
{
    const Imported imported = importModel(greenModel(false, false));
    const std::string warning = "the cup at (7, 0, 23.5) (the default) lies outside the model: put a `cup` line in "
                                "course.txt";
    EXPECT_NE(imported.text.output.find("warning: " + warning + "\n"), std::string::npos) << imported.text.output;
    EXPECT_TRUE(warns(imported.report, warning)) << imported.report;
    EXPECT_TRUE(imported.report.at("cupFound").is_null());
}

// A z-up model read as y-up stands higher than it is wide: --up z is told, not --flip-winding.
TEST(ImportCup, AModelOnItsSideSaysTryUpZ)
{
    const Imported side = importModel(greenModel(true, true));
    EXPECT_NE(side.text.output.find("warning: the model lies on its side: try --up z\n"), std::string::npos)
        << side.text.output;
    EXPECT_EQ(side.text.output.find("--flip-winding"), std::string::npos) << side.text.output;
    EXPECT_TRUE(warns(side.report, "the model lies on its side: try --up z"));

    const Imported turned = importModel(greenModel(true, true), {"--up", "z"});
    EXPECT_FALSE(warns(turned.report, "the model lies on its side: try --up z")) << turned.report;
    EXPECT_EQ(turned.report.at("cupFound"), json::array({1.5, 0.0, 1.5}));
}

} // namespace
