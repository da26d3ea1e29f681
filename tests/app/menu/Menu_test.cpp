/*
 * Plays the start menu by script and checks what it offers, chooses, refuses and shows. The usual
 * path builds a temporary courses folder, reads it with MenuEntries::read(), hands the entries to
 * a Menu and feeds that a list of Steps through run(); the test then asks the Menu for its choice,
 * names, messages or rows. Three tables of cases carry the choices, the refused names and the
 * refused round lists. The remaining tests cover scrolling, folders and lists that cannot be read,
 * the rules for names, and how MenuLayout turns a mouse position into a row.
 */
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/menu/Menu.h"
#include "app/menu/MenuEntries.h"
#include "app/menu/MenuLayout.h"
#include "app/menu/NameEntry.h"
#include "app/menu/RoundList.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace fs = std::filesystem;

namespace {

// A courses folder: three courses, a folder with a scene but no start
// settings, a folder of notes, a loose file, and the two lists.
class CoursesFolder {
public:
    CoursesFolder()
    {
        // The courses are made out of alphabetical order, so the order alpha, beta, gamma that the
        // tests expect cannot come from the order of creation.
        for (const char* course : {"gamma", "alpha", "beta"}) {
            addCourse(course);
        }
        fs::create_directory(m_dir.path() / "half");
        m_dir.write("half/scene.txt", "");
        fs::create_directory(m_dir.path() / "notes");
        m_dir.write("notes/ideas.txt", "a loop\n");
        m_dir.write("readme.txt", "courses\n");
        // A comment, an empty line, spaces around a name and a Windows line end must all be
        // stepped over, which leaves beta and alpha. They stand against the alphabet so that the
        // front nine shows it keeps the order of the file.
        m_dir.write("round.txt", "# the front\nbeta\n\n  alpha  \r\n");
        m_dir.write("back.txt", "gamma\n");
    }

    // Can be called on a const folder, since only the disk changes and not the fixture's members.
    void addCourse(const std::string& name) const
    {
        fs::create_directory(m_dir.path() / name);
        // Both files stay empty and the folder is still offered as a course: an entry rests on the
        // two files being there, not on what they hold.
        m_dir.write(name + "/scene.txt", "");
        m_dir.write(name + "/input.txt", "");
    }
    // The reference points into m_dir, so it must not outlive the CoursesFolder.
    const fs::path& path() const { return m_dir.path(); }
    void write(const std::string& name, const std::string& content) const { m_dir.write(name, content); }
    void remove(const std::string& name) const { fs::remove(m_dir.path() / name); }
    // Only joins the path and does not look at the disk; the tests use it to build the folders
    // they expect in a choice.
    fs::path course(const std::string& name) const { return m_dir.path() / name; }

private:
    TempDir m_dir;
};

// One thing a player does: a key (characters of a string), an arrow or a click on a row.
struct Step {
    enum class Kind { kKeys, kUp, kDown, kClick };
    Kind kind;
    // Read for kKeys only; the other kinds leave it empty.
    std::string keys;
    // Counted over the whole list from the players' row at 0, not from the first row shown. Read
    // for kClick only.
    std::size_t row = 0;
};

// Packs several key presses in one step: "nAnn\r" is five presses, which run() sends one by one.
Step keys(const std::string& typed)
{
    return {Step::Kind::kKeys, typed};
}
const Step kUp{Step::Kind::kUp, ""};
const Step kDown{Step::Kind::kDown, ""};
Step click(std::size_t row)
{
    return {Step::Kind::kClick, "", row};
}

// Sends every step whatever the menu makes of it, without checking in between, so a script that
// goes astray shows only in what the test asks afterwards.
void run(Menu& menu, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::kKeys:
            for (const char key : step.keys) {
                // Where char is signed, the byte \xe9 of the bad names is -23; the cast makes it
                // 233 before press() gets it.
                menu.press(static_cast<unsigned char>(key));
            }
            break;
        case Step::Kind::kUp:
            menu.pressArrow(Menu::Arrow::kUp);
            break;
        case Step::Kind::kDown:
            menu.pressArrow(Menu::Arrow::kDown);
            break;
        case Step::Kind::kClick:
            menu.click(step.row);
            break;
        }
    }
}

// A script and the choice it must lead to. The highlight starts on row 1, so two Downs and Enter
// play row 3, both nines; of eight Downs five reach row 6, gamma, and three change nothing. While
// naming, Enter takes the name typed, and Enter on an empty name ends the naming: in "nAnn\r\r\r"
// the first takes Ann, the second ends the naming and the third plays row 1.
struct ChoiceCase {
    const char* what;
    // A digit typed after Escape needs its own string literal, as a hex escape takes in every hex
    // digit that follows: "\x1b1" would be one character and not Escape and 1.
    std::vector<Step> steps;
    // The courses chosen, none for no choice; whether as a round; the players.
    std::optional<std::vector<std::string>> courses;
    // Not looked at when courses is empty, and neither are the players.
    bool round;
    std::vector<std::string> players;
};

// The rows: 0 the players, 1 the front nine (beta, alpha), 2 the back nine
// (gamma), 3 both, 4 alpha, 5 beta, 6 gamma.
const std::vector<ChoiceCase> kChoices = {
    {"Enter plays the first entry", {keys("\r")}, {{"beta", "alpha"}}, true, {}},
    {"1 plays the front nine", {keys("1")}, {{"beta", "alpha"}}, true, {}},
    {"2 plays the back nine", {keys("2")}, {{"gamma"}}, true, {}},
    {"3 plays both as one round", {keys("3")}, {{"beta", "alpha", "gamma"}}, true, {}},
    {"4 plays the first course alone", {keys("4")}, {{"alpha"}}, false, {}},
    {"a number past the entries plays nothing", {keys("7")}, std::nullopt, false, {}},
    {"the arrows move the highlight", {kDown, kDown, keys("\r")}, {{"beta", "alpha", "gamma"}}, true, {}},
    {"Down stops at the last row",
     {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, keys("\r")},
     {{"gamma"}},
     false,
     {}},
    {"Up to the players' row and Enter names the players", {kUp, keys("\r")}, std::nullopt, false, {}},
    {"a click plays its row", {click(5)}, {{"beta"}}, false, {}},
    {"a click past the rows plays nothing", {click(7)}, std::nullopt, false, {}},
    {"Escape plays nothing", {keys("\x1b")}, std::nullopt, false, {}},
    {"names, then a number", {keys("nAnn\rBob\r\r1")}, {{"beta", "alpha"}}, true, {"Ann", "Bob"}},
    {"an empty name ends the naming, Enter then plays", {keys("nAnn\r\r\r")}, {{"beta", "alpha"}}, true, {"Ann"}},
    {"n is a letter while naming", {keys("nnina\r\r5")}, {{"beta"}}, false, {"nina"}},
    {"N starts the naming too", {keys("NEve\r\r2")}, {{"gamma"}}, true, {"Eve"}},
    {"Backspace takes back a letter", {keys("nAnnx\b\r\r4")}, {{"alpha"}}, false, {"Ann"}},
    {"Delete takes back a letter", {keys("nAnnx\x7f\r\r4")}, {{"alpha"}}, false, {"Ann"}},
    {"Backspace on an empty name takes back the last name",
     {keys("nAnn\rBob\r\b\r1")},
     {{"beta", "alpha"}},
     true,
     {"Ann"}},
    {"Escape drops the name half typed",
     {keys("nAnn\rBo\x1b"
           "1")},
     {{"beta", "alpha"}},
     true,
     {"Ann"}},
    {"the fourth name ends the naming", {keys("nA\rB\rC\rD\r2")}, {{"gamma"}}, true, {"A", "B", "C", "D"}},
    {"spaces around a name go", {keys("n  Ann Lee  \r\r1")}, {{"beta", "alpha"}}, true, {"Ann Lee"}},
    {"a click while naming adds the name and plays", {keys("nAnn"), click(2)}, {{"gamma"}}, true, {"Ann"}},
    {"a click on the players' row while naming keeps naming",
     {keys("nAnn"), click(0), keys("a\r\r1")},
     {{"beta", "alpha"}},
     true,
     {"Anna"}},
    {"the arrows do nothing while naming", {keys("nAnn"), kDown, keys("\r\r4")}, {{"alpha"}}, false, {"Ann"}},
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// ChoiceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChoiceCase& choice, std::ostream* out)
{
    *out << choice.what;
}

class MenuChoices : public testing::TestWithParam<ChoiceCase> {};

// Runs one row of kChoices against a new folder and a new Menu, so no case sees the names or the
// highlight of another.
TEST_P(MenuChoices, KeysInChoiceOut)
{
    const ChoiceCase& expected = GetParam();
    const CoursesFolder folder;
    Menu menu(MenuEntries::read(folder.path()));
    run(menu, expected.steps);
    // Cases without a choice stop here. They do not ask hasEnded(), because the answer differs
    // among them: Escape ends the menu, while a number past the entries leaves it open.
    if (!expected.courses) {
        EXPECT_FALSE(menu.choice()) << expected.what;
        return;
    }
    // Has to be an ASSERT: the lines below dereference the choice.
    ASSERT_TRUE(menu.choice()) << expected.what;
    MenuChoice wanted;
    for (const std::string& course : *expected.courses) {
        // The menu hands out whole paths, so the short names of the table are joined to this run's
        // temporary folder before comparing.
        wanted.folders.push_back(folder.course(course));
    }
    wanted.round = expected.round;
    wanted.players = expected.players;
    // Compares folders, their order, the round flag and the players in one go, so a case also
    // fails on a name that should not be there.
    EXPECT_EQ(*menu.choice(), wanted) << expected.what;
    EXPECT_FALSE(menu.hasEnded());
}

INSTANTIATE_TEST_SUITE_P(Table, MenuChoices, testing::ValuesIn(kChoices));

// The names of --players come in already named, and may be changed.
TEST(Menu, StartsWithThePlayersNamedBefore)
{
    const CoursesFolder folder;
    Menu menu(MenuEntries::read(folder.path()), {"Ann", "Bob"});
    EXPECT_EQ(menu.rows()[0], "  Players: Ann, Bob");
    // "n" opens the naming with Ann and Bob in place, and Backspace on the still empty name takes
    // Bob off whole, not letter by letter. Cy then takes the second place, the empty name ends the
    // naming and 2 plays the back nine.
    run(menu, {keys("n\bCy\r\r2")});
    ASSERT_TRUE(menu.choice());
    EXPECT_EQ(menu.choice()->players, (std::vector<std::string>{"Ann", "Cy"}));
}

// The same key works on two levels: the first Escape leaves the naming and the menu stays open,
// the second ends the menu.
TEST(Menu, EscapeEndsTheMenuButOnlyEndsTheNaming)
{
    const CoursesFolder folder;
    Menu menu(MenuEntries::read(folder.path()));
    menu.press('n');
    menu.press(Menu::kEscape);
    EXPECT_FALSE(menu.hasEnded());
    EXPECT_FALSE(menu.isNaming());
    menu.press(Menu::kEscape);
    EXPECT_TRUE(menu.hasEnded());
}

// A script whose last key is refused, with the state the menu must then be in. The refused key
// changes neither the names taken nor the text typed.
struct BadNameCase {
    const char* what;
    std::string typed;
    std::string message;
    // What stands typed after it, and the names taken.
    std::string typing;
    std::vector<std::string> players;
};

constexpr const char* kBadCharacter =
    "A name with a character other than a letter, a digit, a space or punctuation (no comma)";

// Some names are refused at a key and some only at Enter. The thirteenth letter of "Abcdefghijklm"
// is turned away at once, which leaves twelve typed; "ANN" can be typed to its end and clashes
// with Ann at Enter, as case does not count. In the last case the fourth name has ended the
// naming, so the second "n" opens it again and E finds no place.
const std::vector<BadNameCase> kBadNames = {
    {"a name taken", "nAnn\rANN\r", "Name 2: \"ANN\" is named twice", "ANN", {"Ann"}},
    {"too long", "nAbcdefghijklm", "\"Abcdefghijkl...\" is longer than 12 characters", "Abcdefghijkl", {}},
    {"a comma", "nA,", kBadCharacter, "A", {}},
    {"a tab", "nA\t", kBadCharacter, "A", {}},
    {"a character the window cannot write", "nA\xe9", kBadCharacter, "A", {}},
    {"a fifth name",
     "nA\rB\rC\rD\rnE",
     "At most 4 players: Backspace takes back the last name",
     "",
     {"A", "B", "C", "D"}},
};

void PrintTo(const BadNameCase& bad, std::ostream* out)
{
    *out << bad.what;
}

class MenuBadNames : public testing::TestWithParam<BadNameCase> {};

// A refusal leaves the naming open, so the player can correct the name at once. One more key, here
// Backspace, must clear the message, and none of this may end in a choice.
TEST_P(MenuBadNames, AreRefusedWithAMessageUntilTheNextKey)
{
    const BadNameCase& bad = GetParam();
    const CoursesFolder folder;
    Menu menu(MenuEntries::read(folder.path()));
    run(menu, {keys(bad.typed)});
    EXPECT_EQ(menu.messages(), std::vector<std::string>{bad.message}) << bad.what;
    EXPECT_TRUE(menu.isNaming()) << bad.what;
    EXPECT_EQ(menu.typing(), bad.typing) << bad.what;
    EXPECT_EQ(menu.players(), bad.players) << bad.what;
    menu.press(Menu::kBackspace);
    EXPECT_TRUE(menu.messages().empty()) << bad.what;
    EXPECT_FALSE(menu.choice()) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(Table, MenuBadNames, testing::ValuesIn(kBadNames));

TEST(Menu, ABadNameKeepsAClickFromPlaying)
{
    const CoursesFolder folder;
    Menu menu(MenuEntries::read(folder.path()));
    // A click on an entry while naming first takes the name typed and then plays. Here "ann"
    // clashes with Ann, so the click stops at the message.
    run(menu, {keys("nAnn\rann"), click(1)});
    EXPECT_FALSE(menu.choice());
    EXPECT_EQ(menu.messages(), std::vector<std::string>{"Name 2: \"ann\" is named twice"});
}

TEST(Menu, RowsNameThePlayersAndNumberTheFirstNineEntries)
{
    CoursesFolder folder;
    // Four more courses make seven, and with the three rounds ten entries: one more than the
    // digits 1 to 9 can reach. Sorted last, gamma is the row left without a number.
    for (const char* course : {"c4", "c5", "c6", "c7"}) {
        folder.addCourse(course);
    }
    Menu menu(MenuEntries::read(folder.path()));
    // Leaves the naming open in the middle of a name. The highlight then stands on the players'
    // row, and an underscore marks where the next letter goes.
    run(menu, {keys("nAnn\rBo")});
    const std::vector<std::string> expected = {
        "> Players: Ann, Bo_",
        "  1  Front nine: 2 courses",
        "  2  Back nine: 1 course",
        "  3  Front and back nine: 3 courses",
        "  4  alpha",
        "  5  beta",
        "  6  c4",
        "  7  c5",
        "  8  c6",
        "  9  c7",
        "     gamma",
    };
    EXPECT_EQ(menu.rows(), expected);
    // The first Enter takes Bo and the second, on an empty name, ends the naming. The highlight
    // goes back to the first entry.
    run(menu, {keys("\r\r")});
    EXPECT_EQ(menu.rows()[0], "  Players: Ann, Bo");
    EXPECT_EQ(menu.rows()[1], "> 1  Front nine: 2 courses");
}

// A long list shows kShownRows rows at a time, the highlight and a row beside it always among them.
TEST(Menu, ALongListScrollsWithTheHighlight)
{
    CoursesFolder folder;
    // Forty courses beside alpha, beta and gamma give 43; the three rounds and the players' row
    // bring the list to 47 rows.
    for (int i = 10; i < 50; ++i) {
        folder.addCourse("c" + std::to_string(i));
    }
    Menu menu(MenuEntries::read(folder.path()));
    ASSERT_EQ(menu.rowCount(), 47U);
    EXPECT_EQ(menu.firstShown(), 0U);
    ASSERT_EQ(menu.rows().size(), Menu::kShownRows);
    EXPECT_EQ(menu.rows().back().substr(0, 2), "v ") << "more below";
    // Goes on past the end on purpose: press 45 reaches row 46, the last, and presses 46 to 49
    // must leave the highlight there.
    for (std::size_t down = 1; down < menu.rowCount() + 3; ++down) {
        menu.pressArrow(Menu::Arrow::kDown);
        const std::size_t highlighted = std::min<std::size_t>(1 + down, menu.rowCount() - 1);
        ASSERT_EQ(menu.highlighted(), highlighted);
        // Both numbers are unsigned. Should the highlight lie above the first row shown, the
        // difference wraps to a huge number, so the one check below catches a highlight off either
        // end.
        const std::size_t shown = highlighted - menu.firstShown();
        ASSERT_LT(shown, Menu::kShownRows);
        EXPECT_EQ(menu.rows()[shown].substr(0, 2), "> ");
        if (highlighted + 1 < menu.rowCount()) {
            EXPECT_LT(shown + 1, Menu::kShownRows) << "the row below the highlight shows";
        }
    }
    EXPECT_EQ(menu.firstShown(), menu.rowCount() - Menu::kShownRows);
    EXPECT_EQ(menu.rows().front().substr(0, 2), "^ ") << "more above";
    EXPECT_EQ(menu.rows().back(), ">    gamma");
    // A click names its row in the whole list, so the second row in view is firstShown() + 1 and
    // not 1.
    menu.click(menu.firstShown() + 1);
    ASSERT_TRUE(menu.choice());
    EXPECT_EQ(menu.choice()->folders.size(), 1U);
    // Takes the choice back, so that the menu can be used on from its scrolled position.
    menu.refuse("");
    menu.press('n');
    EXPECT_EQ(menu.firstShown(), 0U) << "the players' row in view";
}

// "half" lacks its input.txt, "notes" holds neither file and readme.txt is no folder: none of them
// becomes an entry, and none is worth a note.
TEST(MenuEntries, ListTheRoundsThenEveryFolderThatIsACourse)
{
    const CoursesFolder folder;
    const MenuEntries menu = MenuEntries::read(folder.path());
    std::vector<std::string> labels;
    for (const MenuEntries::Entry& entry : menu.entries()) {
        labels.push_back(entry.label);
    }
    const std::vector<std::string> expected = {
        "Front nine: 2 courses", "Back nine: 1 course", "Front and back nine: 3 courses", "alpha", "beta", "gamma"};
    EXPECT_EQ(labels, expected);
    EXPECT_TRUE(menu.notes().empty());
}

TEST(MenuEntries, AnEmptyFolderOffersNothingAndTheMenuStillWorks)
{
    const TempDir empty;
    const MenuEntries entries = MenuEntries::read(empty.path());
    EXPECT_TRUE(entries.entries().empty());
    EXPECT_TRUE(entries.notes().empty());
    Menu menu(entries);
    EXPECT_EQ(menu.rowCount(), 1U);
    // With no entry to stand on, the highlight falls back to the players' row.
    EXPECT_EQ(menu.highlighted(), Menu::kPlayersRow);
    // The digit, the arrow and the click all aim at a first entry that is not there, and must pass
    // without effect.
    run(menu, {keys("1"), kDown, click(1)});
    EXPECT_FALSE(menu.choice());
    // Enter on the players' row opens the naming, so Ann is typed and taken; no course comes of
    // it.
    run(menu, {keys("\rAnn\r")});
    EXPECT_EQ(menu.players(), std::vector<std::string>{"Ann"});
    EXPECT_FALSE(menu.choice());
}

TEST(MenuEntries, AFolderThatCannotBeListedIsNoted)
{
    const TempDir dir;
    const MenuEntries entries = MenuEntries::read(dir.path() / "gone");
    EXPECT_TRUE(entries.entries().empty());
    ASSERT_EQ(entries.notes().size(), 1U);
    // Looks for the text anywhere in the note, which leaves open what stands before the folder's
    // name and after the reason.
    EXPECT_NE(entries.notes()[0].find("gone: cannot be listed"), std::string::npos) << entries.notes()[0];
}

// Without round.txt both the front nine and the round that joins the two lists go. The back nine
// and the three courses make four entries.
TEST(MenuEntries, MissingListsAreLeftOutQuietly)
{
    const CoursesFolder folder;
    folder.remove("round.txt");
    const MenuEntries menu = MenuEntries::read(folder.path());
    ASSERT_EQ(menu.entries().size(), 4U);
    EXPECT_EQ(menu.entries()[0].label, "Back nine: 1 course");
    EXPECT_TRUE(menu.notes().empty());
}

struct BadListCase {
    const char* what;
    std::string content;
    // Starts with the file's name, and with a line number too when one line is at fault.
    std::string note;
};

const std::vector<BadListCase> kBadLists = {
    {"empty", "", "round.txt: names no course"},
    {"comments only", "# nothing yet\n\n", "round.txt: names no course"},
    {"no such course", "beta\nzeta\n", "round.txt:2: no course folder named \"zeta\""},
    {"a folder that is no course", "notes\n", "round.txt:1: no course folder named \"notes\""},
    {"a path out of the folder", "../beta\n", "round.txt:1: no course folder named \"../beta\""},
    {"truncated in a name", "bet", "round.txt:1: no course folder named \"bet\""},
    {"binary", std::string("be\0ta\x01\n", 7), "round.txt:1: no course folder named \"be?ta?\""},
    {"a very long name", std::string(1000, 'x') + "\n",
     "round.txt:1: no course folder named \"" + std::string(24, 'x') + "...\""},
    {"too large", std::string(RoundList::kMaxBytes + 1, '#'), "round.txt: larger than 64 KiB, no list of courses"},
};

void PrintTo(const BadListCase& bad, std::ostream* out)
{
    *out << bad.what;
}

class MenuBadLists : public testing::TestWithParam<BadListCase> {};

// The list is left out with a note; the other list and the courses are still offered.
TEST_P(MenuBadLists, AreNotedAndLeftOut)
{
    const BadListCase& bad = GetParam();
    const CoursesFolder folder;
    folder.write("round.txt", bad.content);
    const MenuEntries menu = MenuEntries::read(folder.path());
    EXPECT_EQ(menu.notes(), std::vector<std::string>{bad.note}) << bad.what;
    // The back nine and the three courses. The round of both lists is gone as well.
    ASSERT_EQ(menu.entries().size(), 4U) << bad.what;
    EXPECT_EQ(menu.entries()[0].label, "Back nine: 1 course") << bad.what;
    // A Menu made from these entries opens with their notes as its messages, so the player sees
    // why a list is absent.
    EXPECT_EQ(Menu(menu).messages(), std::vector<std::string>{bad.note}) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(Table, MenuBadLists, testing::ValuesIn(kBadLists));

class MenuUnreadableLists : public testing::TestWithParam<Unreadable> {};

// Puts something in the place of back.txt that has the name but cannot be read as a list. The
// named pipe matters most: simply opening one to read waits for a writer, which would hang the
// menu.
TEST_P(MenuUnreadableLists, AreNotedAndLeftOut)
{
    const CoursesFolder folder;
    folder.remove("back.txt");
    makeUnreadable(folder.path() / "back.txt", GetParam());
    const MenuEntries menu = MenuEntries::read(folder.path());
    ASSERT_EQ(menu.notes().size(), 1U);
    // rfind() from position 0 can only match at the start, so this asks that the note begins with
    // the file's name. The reason after it is free to differ with the kind.
    EXPECT_EQ(menu.notes()[0].rfind("back.txt: ", 0), 0U) << menu.notes()[0];
    ASSERT_EQ(menu.entries().size(), 4U);
    EXPECT_EQ(menu.entries()[0].label, "Front nine: 2 courses");
}

INSTANTIATE_TEST_SUITE_P(Kinds, MenuUnreadableLists,
                         testing::Values(Unreadable::kDirectory, Unreadable::kNamedPipe, Unreadable::kReadError),
                         [](const testing::TestParamInfo<Unreadable>& info) { return nameOf(info.param); });

// After a course fails to start, refuse() takes the choice back and shows the reason as the only
// message. The menu must stay usable, so 5 then plays beta.
TEST(Menu, AChoiceThatCannotStartIsRefusedWithItsReason)
{
    const CoursesFolder folder;
    Menu menu(MenuEntries::read(folder.path()));
    menu.press('4');
    ASSERT_TRUE(menu.choice());
    menu.refuse("alpha/scene.txt:1: no faces");
    EXPECT_FALSE(menu.choice());
    EXPECT_EQ(menu.messages(), std::vector<std::string>{"alpha/scene.txt:1: no faces"});
    menu.press('5');
    ASSERT_TRUE(menu.choice());
    EXPECT_EQ(menu.choice()->folders, std::vector<fs::path>{folder.course("beta")});
}

// problem() gives nothing for a name that may be taken and a reason otherwise. Names that differ
// in case only are the same name, and a fifth is refused however good it is.
TEST(NameEntry, TakesNamesByThePlayersRules)
{
    EXPECT_FALSE(NameEntry::problem("Jo-Ann O'Day", {}));
    EXPECT_FALSE(NameEntry::problem("R2D2", {"C3PO"}));
    EXPECT_TRUE(NameEntry::problem("", {}));
    EXPECT_TRUE(NameEntry::problem("a,b", {}));
    EXPECT_TRUE(NameEntry::problem("Bob", {"bob"}));
    EXPECT_TRUE(NameEntry::problem("E", {"A", "B", "C", "D"}));
    EXPECT_EQ(NameEntry::trimmed("  Ann Lee "), "Ann Lee");
    EXPECT_EQ(NameEntry::trimmed("   "), "");
}

// Every row's middle is found under the mouse, at any window size, and the
// boxes of the title, the rows and the message never share a pixel.
TEST(MenuLayout, RowsAreFoundUnderTheMouseAndNoBoxCoversAnother)
{
    CoursesFolder folder;
    for (int i = 0; i < 30; ++i) {
        folder.addCourse("course" + std::to_string(i));
    }
    Menu menu(MenuEntries::read(folder.path()));
    for (int i = 0; i < 30; ++i) {
        menu.pressArrow(Menu::Arrow::kDown);
    }
    // Makes sure the list has scrolled. Were firstShown() 0, a rowAt() that forgot to add it would
    // pass the checks below.
    ASSERT_GT(menu.firstShown(), 0U);
    // Puts up a message, so that the layout has its third box to place.
    menu.refuse("course7/scene.txt:1: a face needs three corners");
    for (const auto& [width, height] : {std::pair{720, 720}, {400, 400}, {1280, 600}, {300, 900}}) {
        const MenuLayout placed(width, height, menu);
        const std::vector<TextBox> boxes = placed.boxes();
        EXPECT_EQ(boxes.size(), 3U) << width << "x" << height;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // The inner parentheses are needed: the preprocessor does not see braces as a group
            // and would split the macro's argument at their commas.
            EXPECT_TRUE((TextBox{0, 0, width, height}.contains(boxes[i]))) << width << "x" << height;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << width << "x" << height << ": " << i << ", " << j;
            }
        }
        const TextLayout::Placed& panel = placed.panel();
        ASSERT_EQ(placed.rows().size(), Menu::kShownRows);
        for (std::size_t row = 0; row < placed.rows().size(); ++row) {
            // Boxes are measured from the bottom of the window and the mouse from the top. With
            // the panel's top at 300 and lines of 10 in a window 400 high, the middle of row 2 is
            // 300 - 25 = 275 from the bottom, which is mouse y 400 - 1 - 275 = 124.
            const int fromBottom = panel.box.top() - static_cast<int>((row + 0.5) * panel.lineHeight);
            EXPECT_EQ(placed.rowAt(panel.box.left + 1, height - 1 - fromBottom), menu.firstShown() + row)
                << width << "x" << height;
        }
        // One pixel left of the panel at the height of its first row, then above the panel's top
        // edge: neither is a row.
        EXPECT_FALSE(placed.rowAt(panel.box.left - 1, height - 1 - panel.box.top() + 2));
        EXPECT_FALSE(placed.rowAt(panel.box.left + 1, height - panel.box.top() - 2));
    }
}

} // namespace
