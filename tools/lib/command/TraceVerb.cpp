/*
 * Plays strokes through the simulator and reports how they end, in one of two modes. With a
 * recording, run hands over to traceRecording, which replays the strokes recorded on the course
 * and compares each ending with the recorded one. Otherwise run builds a single stroke from the
 * angle and power, plays it and collects the outcome in a Trace for printText or printJson. The
 * validators and the callback set up in addTo reject bad or missing options during parsing, and
 * run relies on that.
 */
#include "command/TraceVerb.h"

#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "input/CourseInput.h"
#include "output/JsonText.h"
#include "output/PointText.h"
#include "output/StrokeText.h"
#include "play/StrokeSimulator.h"
#include "platform/ExitStatus.h"
#include "solve/RecordedRound.h"
#include "record/StrokeEndingName.h"

namespace {

// Enough for any stroke to end many times over; bounds the --json output.
constexpr int kFrameLimit = 1000000;

// Everything the printers need about one stroke. The frames start as an empty array and are filled
// only for JSON output.
struct Trace {
    Triple from;
    Stroke stroke;
    StrokeResult result;
    nlohmann::json frames = nlohmann::json::array();
};

void printText(const Trace& trace, double requestedPower)
{
    // The stroke played may differ from the one asked for, and the note says so. A power of 0.52,
    // for example, lies between the rungs 0.50 and 0.55 and is played at 0.50, the nearer one.
    if (!StrokeText::isOnLadder(requestedPower)) {
        std::cout << "note: power " << requestedPower << " is not on the club's ladder (0.2 and steps of 0.05);"
                  << " played as " << StrokeText::format(trace.stroke) << "\n";
    }
    std::cout << "stroke: " << StrokeText::format(trace.stroke) << " from " << PointText::format(trace.from) << "\n"
              << "from a fresh club: " << StrokeText::howToMake(trace.stroke) << ", then space\n"
              << "ending: " << StrokeEndingName::of(trace.result.ending) << " in frame " << trace.result.frames
              << ", the ball at " << PointText::format(trace.result.position) << std::endl;
}

void printJson(const Trace& trace, double requestedPower, const std::string& scene)
{
    // "power" is what was played and "requestedPower" what was typed; they can differ when
    // "onLadder" is false.
    const nlohmann::json out = {
        {"scene", scene},
        {"from", JsonText::point(trace.from)},
        {"angle", trace.stroke.angle},
        {"power", StrokeSimulator::power(trace.stroke)},
        {"requestedPower", requestedPower},
        {"onLadder", StrokeText::isOnLadder(requestedPower)},
        {"stroke", StrokeText::format(trace.stroke)},
        {"turn", StrokeText::turn(trace.stroke)},
        {"powerPresses", trace.stroke.powerPresses},
        {"howToMake", StrokeText::howToMake(trace.stroke)},
        {"strokeVelocity", JsonText::point(StrokeSimulator::strokeVelocity(trace.from, trace.stroke))},
        {"ending", StrokeEndingName::of(trace.result.ending)},
        {"frame", trace.result.frames},
        {"position", JsonText::point(trace.result.position)},
        {"velocity", JsonText::point(trace.result.velocity)},
        {"frames", trace.frames},
    };
    JsonText::print(out);
}

CLI::Validator pointValidator()
{
    // CLI11 takes an empty string from a validator as acceptance and any other text as the error
    // message. run reads the result of PointText::parse without testing it, so this check must
    // stay on --from.
    return CLI::Validator(
        [](const std::string& text) {
            return PointText::parse(text) ? std::string() : "\"" + text + "\" is not a point X,Y,Z";
        },
        "X,Y,Z");
}

// CLI11's range lets a power that is not a number through.
CLI::Validator powerValidator()
{
    return CLI::Validator(
        [](const std::string& text) {
            char* end = nullptr;
            const double power = std::strtod(text.c_str(), &end);
            // The end test refuses text with anything after the number, such as "0.5x". strtod
            // also reads "nan" and "inf" to the end, so those are left to isWithinLimits. The
            // angle is passed as 0 because only the power is being judged here.
            return *end == '\0' && StrokeText::isWithinLimits(0, power)
                       ? std::string()
                       : "\"" + text + "\" is not a power (" + StrokeText::describeLimits() + ")";
        },
        "");
}

} // namespace

CLI::App* TraceVerb::addTo(CLI::App& command)
{
    CLI::App* verb = command.add_subcommand("trace", "Plays one stroke as the game would and tells how it ends.");
    verb->add_option("COURSE", m_course, "a course folder or its scene.txt")->required();
    CLI::Option* angle = verb->add_option("--angle", m_angle, "the club's aim in whole degrees")
                             ->check(CLI::Range(-StrokeText::kAngleLimit, StrokeText::kAngleLimit));
    CLI::Option* power =
        verb->add_option("--power", m_power,
                         "the stroke's power, taken to the nearest value the keys reach (0.2 and steps of 0.05)")
            ->check(powerValidator());
    CLI::Option* from =
        verb->add_option("--from", m_from, "where the ball rests before the stroke (default: the course's start)")
            ->check(pointValidator());
    // The exclusions make it an error to give a recording together with an aim, a power or a
    // starting point, since the recording supplies all three.
    CLI::Option* replay =
        verb->add_option("--replay", m_replay,
                         "instead of one stroke: every stroke recorded on the course in FILE, each from where it "
                         "was played, and whether it ends as recorded (status 1 when one does not)")
            ->type_name("FILE")
            ->excludes(angle)
            ->excludes(power)
            ->excludes(from);
    // Without a recording one stroke is traced, and it needs its aim and power.
    verb->callback([angle, power, replay] {
        // Marking the two options as required would also reject every run with --replay. The
        // pointers are captured by value because the local variables are gone by the time the
        // callback runs. When both options are missing, the error names --angle, which is looked
        // at first.
        for (const CLI::Option* needed : {angle, power}) {
            if (replay->count() == 0 && needed->count() == 0) {
                throw CLI::RequiredError(needed->get_name());
            }
        }
    });
    // default_val also writes the default into m_frames, which would otherwise keep its initial 0.
    verb->add_option("--frames", m_frames, "frames to play before giving up")
        ->default_val(StrokeSimulator::kDefaultMaxFrames)
        ->check(CLI::Range(0, kFrameLimit));
    verb->add_flag("--json", m_json, "one JSON object with the ball's centre and velocity in every frame");
    return verb;
}

int TraceVerb::traceRecording()
{
    CourseInput course(m_course);
    // The path is made absolute before its folder is taken: a bare "scene.txt" has an empty parent
    // path, which would not identify the course's folder.
    const Recording::Course recorded =
        RecordedRound::courseOf(m_replay, std::filesystem::absolute(course.getSceneFile()).parent_path());
    StrokeSimulator simulator(course.getFaces(), course.getRadius(), course.getRules());
    const std::vector<RecordedRound::Played> played = RecordedRound::play(simulator, recorded);
    nlohmann::json strokes = nlohmann::json::array();
    // Starts true and can only turn false, so one differing stroke settles the status while the
    // remaining ones are still reported. With no strokes played the result is a success.
    bool allAsRecorded = true;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const RecordedRound::Played& stroke = played[i];
        allAsRecorded = allAsRecorded && stroke.asRecorded;
        const StrokeResult& result = stroke.now.result;
        if (m_json) {
            strokes.push_back({{"attempt", stroke.recorded.attempt},
                               {"aim", stroke.recorded.aim},
                               {"power", stroke.recorded.power},
                               {"from", JsonText::point(stroke.recorded.from)},
                               {"ending", StrokeEndingName::of(result.ending)},
                               {"frame", result.frames},
                               {"position", JsonText::point(result.position)},
                               {"asRecorded", stroke.asRecorded}});
            // In JSON mode the strokes are only collected here and printed as one object after the
            // loop, so no text lines may mix with them.
            continue;
        }
        std::cout << "stroke " << i + 1 << " (attempt " << stroke.recorded.attempt << "): aim " << stroke.recorded.aim
                  << ", power " << stroke.recorded.power << " from " << PointText::format(stroke.recorded.from) << ": "
                  << StrokeEndingName::of(result.ending) << " in frame " << result.frames << ", the ball at "
                  << PointText::format(result.position) << (stroke.asRecorded ? ", as recorded" : ", NOT as recorded")
                  << "\n";
    }
    if (m_json) {
        JsonText::print({{"scene", course.getSceneFile().string()}, {"recording", m_replay}, {"strokes", strokes}});
    }
    return allAsRecorded ? ExitStatus::kSuccess : ExitStatus::kFailure;
}

int TraceVerb::run()
{
    if (!m_replay.empty()) {
        return traceRecording();
    }
    CourseInput course(m_course);
    Trace trace;
    // An empty m_from means that the option was not given, and the course's start is used.
    // Otherwise the parse result can be dereferenced because pointValidator has already accepted
    // the text.
    trace.from = m_from.empty() ? course.getStart() : *PointText::parse(m_from);
    // The power is moved to the ladder here, which is why the printers also receive m_power as it
    // was typed.
    trace.stroke = StrokeText::fromAnglePower(m_angle, m_power);
    StrokeSimulator simulator(course.getFaces(), course.getRadius(), course.getRules());
    // Adds one entry for each call of the observer. It holds a reference to trace, so it may be
    // used only while trace exists.
    const auto record = [&trace](int frame, const Triple& position, const Triple& velocity) {
        trace.frames.push_back(
            {{"frame", frame}, {"position", JsonText::point(position)}, {"velocity", JsonText::point(velocity)}});
    };
    // Without --json no observer is passed, so a long roll does not build up a list that nobody
    // prints. The lambda is converted explicitly because the conditional operator finds no common
    // type for a lambda and nullptr.
    trace.result =
        simulator.play(trace.from, trace.stroke, m_frames, m_json ? StrokeSimulator::FrameObserver(record) : nullptr);
    if (m_json) {
        printJson(trace, m_power, course.getSceneFile().string());
    } else {
        printText(trace, m_power);
    }
    // However the stroke ends, tracing it counts as a success; only a recording that plays out
    // differently gives a failing status.
    return ExitStatus::kSuccess;
}
