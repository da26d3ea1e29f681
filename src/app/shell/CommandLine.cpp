/*
 * Splits the command line in two: GLUT's own options go into a C-style argument list for it, and
 * the rest are parsed with CLI11 into the game's options. The constructor makes the split first
 * and then hands the remainder to parseGameOptions, which declares the options, parses them and
 * works out the settings that follow from others. Each later step reads what an earlier one
 * settled, so their order matters. When parsing ends early, for help or for an error, the exit
 * status is set and the options stay only partly filled.
 */
#include "app/shell/CommandLine.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

#include "platform/ExitStatus.h"
#include "platform/OutputPath.h"
#include "play/PlayerNames.h"
#include "record/DataFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "minigolf";
constexpr const char* kDescription = "Interactive 3D mini-golf course player: plays the course in the working\n"
                                     "directory (scene.txt, input.txt, userguide.txt, the bitmaps and the sounds).\n"
                                     "The options show the stroke's numbers, where it will roll and two more camera\n"
                                     "views, pace the frames, and play several course folders as one round with a\n"
                                     "scorecard.";
constexpr const char* kFooter = "GLUT's own options (-display NAME, -geometry WxH+X+Y, -direct, -indirect,\n"
                                "-iconic, -gldebug, -sync) are passed to GLUT.";

// freeglut's glutInit takes these out of the command line; the first two take a value.
constexpr std::array<std::string_view, 2> kGlutOptionsWithValue = {"-display", "-geometry"};
constexpr std::array<std::string_view, 5> kGlutFlags = {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"};
// Inclusive: --fps 1 and --fps 1000 pass, while 0 and 1001 are refused during parsing.
constexpr int kMaxFramesPerSecond = 1000;

// "courses/classic/" and "." name their folders too.
fs::path folderPath(const std::string& folder)
{
    // Normalizing leaves a trailing slash where the text ended in "/" or ".", so the path has no
    // filename and its parent is the folder itself. From /home/ann, "." becomes "/home/ann/." and
    // then "/home/ann/", which returns "/home/ann".
    const fs::path path = fs::absolute(folder).lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

template <std::size_t N>
bool isOneOf(const std::string& argument, const std::array<std::string_view, N>& names)
{
    // Only a whole, exact match counts, so "-geometry=300x300" is not recognized here and goes on
    // to the game's parser.
    return std::find(names.begin(), names.end(), argument) != names.end();
}

// A scorecard is written at the end of a round: a folder that is not there is
// better named now than after the last hole.
std::string writableLocation(const std::string& file)
{
    // Made absolute first, because a bare "card.csv" has an empty parent path; this way its parent
    // is the current directory.
    const fs::path folder = fs::absolute(file).parent_path();
    // With an error code, is_directory returns false for a folder it cannot examine instead of
    // throwing. To CLI11 an empty string means the value is accepted, and any other text is the
    // error shown.
    std::error_code error;
    return fs::is_directory(folder, error) ? std::string() : "no folder " + folder.string() + " to write it in";
}

// A recording is written at the first stroke: a name it cannot have is told before the window opens.
std::string recordingLocation(const std::string& file)
{
    const std::optional<std::string> problem = OutputPath::problem(file);
    return problem ? file + ": " + *problem : std::string();
}

// "Ann,Bob" names two players; "Ann," an empty second one.
std::vector<std::string> splitNames(const std::string& list)
{
    // For "Ann,Bob" the comma is at 3: "Ann" is cut from 0 with length 3, start moves to 4, and no
    // further comma is found.
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', start)) {
        names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    // The piece after the last comma is added even when empty, so the result has at least one name
    // and PlayerNames::problem gets to see the empty ones.
    names.push_back(list.substr(start));
    return names;
}

} // namespace

CommandLine::CommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> gameArguments;
    // The program's name goes to both lists, since GLUT and CLI11 each expect it as the first
    // argument.
    if (!arguments.empty()) {
        m_glutArguments.push_back(arguments.front());
        gameArguments.push_back(arguments.front());
    }
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (isOneOf(arguments[i], kGlutOptionsWithValue)) {
            m_glutArguments.push_back(arguments[i]);
            // The next argument is taken as the value whatever it looks like. An option at the
            // very end has none and is passed on alone.
            if (i + 1 < arguments.size()) {
                m_glutArguments.push_back(arguments[++i]);
            }
        } else if (isOneOf(arguments[i], kGlutFlags)) {
            m_glutArguments.push_back(arguments[i]);
        } else {
            gameArguments.push_back(arguments[i]);
        }
    }
    // Pointers are taken only once the list is complete: a later push_back could move the strings
    // and leave these dangling. For the same reason m_glutArguments must not change while the
    // pointers are in use.
    for (std::string& argument : m_glutArguments) {
        m_glutPointers.push_back(argument.data());
    }
    // Counted before the closing null is added, as argc leaves out the null that ends argv.
    m_glutArgc = static_cast<int>(m_glutPointers.size());
    m_glutPointers.push_back(nullptr);
    parseGameOptions(gameArguments, out, err);
}

void CommandLine::parseGameOptions(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    CLI::App app(kDescription, kProgramName);
    app.footer(kFooter);
    // Options that need converting or checking after the parse land in locals; the others are
    // written straight into m_options.
    bool assist = false;
    std::vector<std::string> folders;
    std::string scorecard;
    app.add_flag("--assist", assist, "All the assists at once: --readout --aim-line --camera-keys --fps 60");
    app.add_flag("--readout", m_options.readOut,
                 "Strokes, aim angle and power in the window's corner, and HOLED once the ball drops");
    app.add_flag("--aim-line", m_options.aimLine,
                 "For course makers: while the ball rests, the stroke's direction and its whole predicted "
                 "roll to where it ends (--player shows only the roll's start)");
    app.add_flag("--camera-keys", m_options.cameraKeys,
                 "Key b: view from behind the ball towards the cup; key t: straight down on ball and cup");
    // The option is kept so that its count can later tell a rate the user gave from one left
    // unset.
    CLI::Option* fps = app.add_option("--fps", m_options.framesPerSecond,
                                      "Draw N frames a second (a stroke lasts the same on any machine)")
                           ->type_name("N")
                           ->check(CLI::Range(1, kMaxFramesPerSecond));
    CLI::Option* round =
        app.add_option("--round", folders, "Play these course folders in turn; a scorecard ends the round")
            ->type_name("COURSE_DIR");
    CLI::Option* watch =
        app.add_flag("--watch", m_options.watch,
                     "Reload the course whenever scene.txt, input.txt or course.txt changes; the camera stays")
            ->excludes(round);
    // A round, or turns on the working directory's course (checked after parsing: either will do).
    CLI::Option* scorecardOption =
        app.add_option("--scorecard", scorecard, "With --round or --players: also write the scorecard to FILE as CSV")
            ->type_name("FILE")
            ->check(CLI::Validator(writableLocation, ""));

    app.add_flag("--player", m_options.player,
                 "The player's game: course, par, strokes and best in the window, a power meter, a short aim "
                 "preview (the roll up to its first contact, at most a second) with a mark at the power's roll on "
                 "a level green, messages on a fall, a hole and a pause, the view towards the cup, h for the keys, "
                 "Escape to end (it asks), --fps 60, and (without --watch) the round recorded in the data folder");
    std::string record;
    std::string replay;
    // A watched course changes under its strokes: they could not be played back.
    CLI::Option* recordOption =
        app.add_option("--record", record, "Record the round's strokes to FILE (JSON) as they are made")
            ->type_name("FILE")
            ->check(CLI::Validator(recordingLocation, ""))
            ->excludes(watch);
    CLI::Option* replayOption = app.add_option("--replay", replay, "Play the recorded round in FILE back in the window")
                                    ->type_name("FILE")
                                    ->excludes(recordOption)
                                    ->excludes(watch);
    app.add_flag("--force", m_options.force, "With --replay: play back even on a course that has changed")
        ->needs(replayOption);
    std::string menu;
    CLI::Option* menuOption =
        app.add_option(
               "--menu", menu,
               "With --player or --players: first a menu in the window of what COURSES_DIR holds (the rounds of its "
               "round.txt and back.txt, both as one, and each course folder) and the players' names")
            ->type_name("COURSES_DIR")
            ->check(CLI::ExistingDirectory)
            ->excludes(round)
            ->excludes(replayOption)
            ->excludes(watch);
    std::string players;
    // A replay takes its players from the recording.
    CLI::Option* playersOption =
        app.add_option("--players", players,
                       "Turns for 2 to 4 players on one machine (implies --player): each plays the course out in "
                       "turn, the scorecard has a column each and names the winner; names of at most 12 "
                       "characters, without commas")
            ->type_name("NAME,NAME,...")
            ->excludes(replayOption)
            ->excludes(watch);

    // These point into the strings of arguments, which outlive the parse.
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
        // Either option will do, which needs() cannot express as it demands every option named.
        // Thrown inside the try, the error is reported just like CLI11's own.
        if (scorecardOption->count() > 0 && round->count() == 0 && playersOption->count() == 0) {
            throw CLI::RequiresError("--scorecard", "--round or --players");
        }
        // --players makes the player's game too.
        if (menuOption->count() > 0 && !m_options.player && playersOption->count() == 0) {
            throw CLI::RequiresError("--menu", "--player or --players");
        }
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError: exit prints the text and returns 0,
        // which stays a success. CLI11's various error codes all become kUsage.
        const int status = app.exit(error, out, err);
        m_exitStatus = status == ExitStatus::kSuccess ? ExitStatus::kSuccess : ExitStatus::kUsage;
        return;
    }
    std::vector<std::string> names;
    if (playersOption->count() > 0) {
        names = splitNames(players);
        if (const std::optional<std::string> problem = PlayerNames::problem(names)) {
            err << "--players: " << *problem << std::endl;
            m_exitStatus = ExitStatus::kFailure;
            return;
        }
        // Set before the defaults below, which read it to choose the camera keys, the frame rate
        // and the recording.
        m_options.player = true;
    }
    if (assist) {
        m_options.readOut = m_options.aimLine = m_options.cameraKeys = true;
        // A rate given by the user wins: --assist --fps 30 stays at 30.
        if (fps->count() == 0) {
            m_options.framesPerSecond = kAssistFramesPerSecond;
        }
    }
    if (m_options.player || !replay.empty()) {
        m_options.cameraKeys = true;
        if (fps->count() == 0) {
            m_options.framesPerSecond = kAssistFramesPerSecond;
        }
    }
    // A file named with --record takes precedence and keeps its exact name. Otherwise the player's
    // game records to a new file in the data folder, except during a replay or with --watch.
    if (!record.empty()) {
        m_options.recordFile = fs::absolute(record);
    } else if (m_options.player && replay.empty() && !m_options.watch) {
        m_options.recordFile = DataFolder::newRecordingFile();
        m_options.uniqueRecordFile = true;
        m_options.recordOnceStruck = true;
    }
    if (!replay.empty()) {
        // Relative paths are resolved now, against the directory the command was given in, so a
        // later change of directory cannot redirect them.
        m_options.replayFile = fs::absolute(replay);
    }
    for (const std::string& folder : folders) {
        m_options.roundFolders.push_back(folderPath(folder));
    }
    // Without --players, names is empty here.
    m_options.takePlayers(names, fs::current_path());
    if (!scorecard.empty()) {
        m_options.scorecardFile = fs::absolute(scorecard);
    }
    if (!menu.empty()) {
        m_options.menuFolder = folderPath(menu);
    }
}
