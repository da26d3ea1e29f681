#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GreenGame.h"
#include "app/PlayerTexts.h"
#include "app/menu/Menu.h"
#include "app/menu/MenuEntries.h"
#include "app/menu/MenuLayout.h"
#include "app/menu/MenuView.h"
#include "app/player/KeyTable.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPlayerWindowSide = 720;
constexpr const char* kMenuGuide = "MENU KEYS (the window shows them too)";
constexpr const char* kPlayersGuide = "KEYS (h in the window shows them too)";
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kHighlight{255, 229, 25};
constexpr Rgb kMessage{255, 217, 76};
// The rows: the players', the round, the course.
constexpr std::size_t kFirstEntryRow = 1;
constexpr std::size_t kCourseRow = 2;
// A descender's stroke and its shadow may reach this many pixels past the text's box.
constexpr int kStrokeReach = 2;

Rgb bytesOf(const StrokeText::Colour& colour)
{
    const auto byte = [](float channel) { return static_cast<unsigned char>(std::lround(channel * 255.0f)); };
    return {byte(colour.red), byte(colour.green), byte(colour.blue)};
}

PixelArea areaOf(const TextBox& box, int windowHeight)
{
    return {box.left, windowHeight - box.top(), box.width, box.height};
}

bool inside(const TextBox& box, int windowHeight, int x, int y)
{
    const PixelArea area = areaOf(box, windowHeight);
    return x >= area.left && x < area.left + area.width && y >= area.top && y < area.top + area.height;
}

// The putting green as the one course of a courses folder (the test's
// scratch folder, which also holds a folder of data that is no course), with
// a round list naming it: the menu's rows are the players', the round, the course.
class MenuGame : public GreenGame {
public:
    MenuGame()
    {
        std::ofstream(scratch() / "round.txt") << "# the one course\n" << courseCopy().filename().string() << "\n";
    }

    // The menu as the game shows it at first, laid out for a window this size.
    MenuLayout layout(int width, int height) const { return MenuLayout(width, height, menu()); }

    // The menu as the game shows it at first.
    Menu menu() const
    {
        fs::create_directories(scratch() / "data");
        return Menu(MenuEntries::read(scratch()));
    }

    // Started with the menu; returns the first picture that shows it.
    Picture startMenu(const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {"--player", "--menu", scratch().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        start(arguments);
        waitForWindow();
        waitForOutput(kMenuGuide);
        return waitForPicture(
            [](const Picture& p) {
                return p.count(p.whole(), [](const Rgb& pixel) { return resembles(pixel, kHighlight); }) > 50;
            },
            "the menu");
    }
};

// A key that ends the program: the window may be gone before xdotool has done.
void pressLast(GameProcess& game, const std::string& key)
{
    try {
        game.pressKeys({key});
    } catch (const std::runtime_error&) {
    }
}

TextBox withReach(const TextBox& box)
{
    return {box.left - kStrokeReach, box.bottom - kStrokeReach, box.width + 2 * kStrokeReach,
            box.height + 2 * kStrokeReach};
}

// The menu's text lies in its boxes, which are apart even with the strokes'
// reach: everything else is the background. The highlight is on row.
void expectTextInItsBoxes(const Picture& picture, const MenuLayout& placed, std::size_t row)
{
    std::vector<TextBox> boxes = placed.boxes();
    ASSERT_EQ(boxes.size(), placed.messages().empty() ? 2U : 3U) << "the title and keys, the rows, a message";
    for (TextBox& box : boxes) {
        box = withReach(box);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << i << ", " << j;
        }
    }
    const Rgb background = bytesOf(MenuView::kBackground);
    int strays = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool boxed = std::any_of(boxes.begin(), boxes.end(),
                                           [&](const TextBox& box) { return inside(box, picture.height(), x, y); });
            strays += !boxed && !resembles(picture.at(x, y), background) ? 1 : 0;
        }
    }
    EXPECT_EQ(strays, 0) << "pixels of text outside the boxes";
    const auto white = [](const Rgb& pixel) { return resembles(pixel, kWhite); };
    EXPECT_GT(picture.count(areaOf(placed.header().box, picture.height()), white), 200) << "the title and the keys";
    EXPECT_GT(picture.count(areaOf(placed.panel().box, picture.height()), white), 100) << "the rows";
    const TextLayout::Placed& panel = placed.panel();
    const int bottom = static_cast<int>(std::floor(panel.box.top() - (row + 1) * panel.lineHeight));
    const int top = static_cast<int>(std::ceil(panel.box.top() - row * panel.lineHeight));
    const TextBox highlightedRow{panel.box.left, bottom, panel.box.width, top - bottom};
    const auto highlighted = [](const Rgb& pixel) { return resembles(pixel, kHighlight); };
    EXPECT_EQ(picture.count(picture.whole(), highlighted),
              picture.count(areaOf(highlightedRow, picture.height()), highlighted));
    if (!placed.messages().empty()) {
        const auto message = [](const Rgb& pixel) { return resembles(pixel, kMessage); };
        EXPECT_GT(picture.count(areaOf(placed.message().box, picture.height()), message), 100) << "the message";
    }
}

TEST(MenuWindow, ShowsTheMenuAndTheKeysStartTheCourseChosen)
{
    MenuGame game;
    const MenuLayout placed = game.layout(kPlayerWindowSide, kPlayerWindowSide);
    const Picture menu = game.startMenu({});
    ASSERT_EQ(menu.width(), kPlayerWindowSide);
    expectTextInItsBoxes(menu, placed, kFirstEntryRow);
    EXPECT_EQ(GreenGame::ballPixels(menu), 0);
    for (const std::string& line : KeyTable::menuLines()) {
        EXPECT_NE(game.output().find("  " + line + "\n"), std::string::npos) << line;
    }

    game.pressKeys({"Down", "Return"});
    game.waitForOutput(kPlayersGuide);
    game.waitForStillPicture(
        GameProcess::kStillFrames, [](const Picture& p) { return GreenGame::ballPixels(p) > 0; },
        "the course after its flight");
    game.pressKeys({"h"});
    game.pressKeys({"r"});
    game.waitForOutput("Attempt: 1 ");
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.output().find("Scorecard"), std::string::npos) << "one course, not a round";
}

// -geometry still sizes the window, and a click on a row plays it: here the round.
TEST(MenuWindow, AClickInAWindowOfAnySizePlaysItsRow)
{
    MenuGame game;
    constexpr int kWidth = 600;
    constexpr int kHeight = 450;
    const MenuLayout placed = game.layout(kWidth, kHeight);
    const Picture menu = game.startMenu({"-geometry", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    ASSERT_EQ(menu.width(), kWidth);
    ASSERT_EQ(menu.height(), kHeight);
    expectTextInItsBoxes(menu, placed, kFirstEntryRow);

    const TextLayout::Placed& panel = placed.panel();
    const int roundRow = panel.box.top() - static_cast<int>(1.5 * panel.lineHeight);
    game.drag(GameProcess::kLeftButton, {{panel.box.left + panel.box.width / 2, kHeight - 1 - roundRow}});
    game.waitForOutput(kPlayersGuide);
    game.waitForStillPicture(
        GameProcess::kStillFrames, [](const Picture& p) { return GreenGame::ballPixels(p) > 0; },
        "the round's course after its flight");
    game.pressKeys({"Escape"});
    game.settledPicture();
    pressLast(game, "y");
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_NE(game.output().find("Scorecard"), std::string::npos) << game.output();
}

// The wheel moves the highlight as the arrows do; X's button 5 is a turn towards the player.
TEST(MenuWindow, TheWheelMovesTheHighlight)
{
    MenuGame game;
    game.startMenu({});
    constexpr int kWheelDown = 5;
    game.drag(kWheelDown, {{kPlayerWindowSide / 2, kPlayerWindowSide / 2}});
    Menu menu = game.menu();
    menu.pressArrow(Menu::Arrow::kDown);
    const MenuLayout placed(kPlayerWindowSide, kPlayerWindowSide, menu);
    const TextLayout::Placed& panel = placed.panel();
    const TextBox courseRow{panel.box.left, static_cast<int>(panel.box.top() - (kCourseRow + 1) * panel.lineHeight),
                            panel.box.width, static_cast<int>(panel.lineHeight)};
    const Picture moved = game.waitForPicture(
        [&courseRow](const Picture& p) {
            return p.count(areaOf(courseRow, p.height()),
                           [](const Rgb& pixel) { return resembles(pixel, kHighlight); }) > 50;
        },
        "the highlight on the course");
    expectTextInItsBoxes(moved, placed, kCourseRow);
    game.pressKeys({"Return"});
    game.waitForOutput(kPlayersGuide);
    game.closeWindow();
    EXPECT_EQ(game.waitForExit(), 0);
}

// The names typed in the menu go where --players puts them: one name is the
// one player's game, two take turns; either way the read-out's first lines
// are those of the game started with the names on the command line.
TEST(MenuWindow, NamesTypedInTheMenuPlayAsTheCommandLinesDo)
{
    struct Case {
        std::vector<std::string> typed;
        std::vector<std::string> commandLine;
        bool scorecard;
    };
    const std::vector<Case> cases = {
        {{"A", "n", "n", "Return"}, {"--player"}, false},
        {{"A", "n", "n", "Return", "B", "o", "b", "Return"}, {"--players", "Ann,Bob"}, true},
    };
    for (const Case& named : cases) {
        MenuGame game;
        game.startMenu({});
        game.pressKeys({"n"});
        game.pressKeys(named.typed);
        game.pressKeys({"Return", "2"});
        const Picture fromMenu =
            game.waitForStillPicture(GameProcess::kStillFrames, GreenGame::ballPixels, "the course after its flight");
        GreenGame direct;
        const Picture fromCommandLine = direct.startAfterFlight(named.commandLine);
        for (const int line : {0, 1, 2}) {
            EXPECT_TRUE(PlayerTexts::sameTextIn(fromMenu, fromCommandLine, PlayerTexts::readOutLine(line)))
                << named.commandLine.back() << ", line " << line;
        }
        game.closeWindow();
        EXPECT_EQ(game.waitForExit(), 0) << game.errors();
        EXPECT_EQ(game.output().find("Scorecard") != std::string::npos, named.scorecard) << game.output();
    }
}

TEST(MenuWindow, EscapeOrClosingTheWindowLeavesWithoutPlaying)
{
    for (const bool escape : {true, false}) {
        MenuGame game;
        game.startMenu({});
        if (escape) {
            pressLast(game, "Escape");
        } else {
            game.closeWindow();
        }
        EXPECT_EQ(game.waitForExit(), 0) << escape;
        EXPECT_EQ(game.output().find(kPlayersGuide), std::string::npos) << escape;
        EXPECT_EQ(game.errors(), "") << escape;
    }
}

// The course is checked when chosen: one that does not read leaves the menu
// up, saying why, and another choice can still be made.
TEST(MenuWindow, ACourseThatCannotBeReadIsToldInTheMenu)
{
    MenuGame game;
    game.writeFile("input.txt", "1 0.07\n");
    game.startMenu({});
    game.pressKeys({"2"});
    const std::string errors = game.waitForErrors("input.txt");
    const std::string problem = errors.substr(0, errors.find('\n'));
    EXPECT_EQ(problem.rfind(game.courseCopy().filename().string() + "/input.txt", 0), 0U) << problem;
    Menu menu = game.menu();
    menu.press('2');
    menu.refuse(problem);
    const MenuLayout placed(kPlayerWindowSide, kPlayerWindowSide, menu);
    const Picture told = game.waitForPicture(
        [&placed](const Picture& p) {
            return p.count(areaOf(placed.message().box, p.height()),
                           [](const Rgb& pixel) { return resembles(pixel, kMessage); }) > 100;
        },
        "the problem in the menu");
    expectTextInItsBoxes(told, placed, kCourseRow);
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.output().find(kPlayersGuide), std::string::npos);
    pressLast(game, "Escape");
    EXPECT_EQ(game.waitForExit(), 0);
}

} // namespace
