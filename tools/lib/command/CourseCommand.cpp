/*
 * Parses the command line into one verb and runs it. Each verb adds its own subcommand to the
 * CLI11 app, and the two are kept as a pair so that the verb of the parsed subcommand can be found
 * again. Parsing and running have separate try blocks: wrong arguments end with kUsage and
 * exceptions from a verb with kFailure, while help ends with the status CLI11 gives it.
 */
#include "command/CourseCommand.h"

#include <exception>
#include <iostream>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "command/BuildVerb.h"
#include "command/CheckVerb.h"
#include "command/CommandLine.h"
#include "input/CourseProblem.h"
#include "command/CourseVerb.h"
#include "command/ImportVerb.h"
#include "command/PictureVerb.h"
#include "command/SolveVerb.h"
#include "command/TraceVerb.h"
#include "platform/ExitStatus.h"

namespace {

std::vector<std::unique_ptr<CourseVerb>> makeVerbs()
{
    std::vector<std::unique_ptr<CourseVerb>> verbs;
    verbs.push_back(std::make_unique<BuildVerb>());
    verbs.push_back(std::make_unique<CheckVerb>());
    verbs.push_back(std::make_unique<TraceVerb>());
    verbs.push_back(std::make_unique<ImportVerb>());
    verbs.push_back(std::make_unique<SolveVerb>());
    verbs.push_back(std::make_unique<PictureVerb>());
    return verbs;
}

} // namespace

int runCourseCommand(int argc, const char* const* argv)
{
    CLI::App command("Checks, traces, solves and pictures mini-golf courses.", "minigolf-course");
    command.require_subcommand(1);
    command.failure_message(CLI::FailureMessage::help);
    // This list owns the verbs; subcommands holds bare pointers to them, so it must live until
    // run() returns.
    const std::vector<std::unique_ptr<CourseVerb>> verbs = makeVerbs();
    std::vector<std::pair<CLI::App*, CourseVerb*>> subcommands;
    for (const auto& verb : verbs) {
        subcommands.emplace_back(verb->addTo(command), verb.get());
    }
    try {
        command.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // Success derives from ParseError, so it is caught first; otherwise a request for help
        // would end with kUsage.
        return command.exit(done);
    } catch (const CLI::ParseError& error) {
        // Without a verb CLI11 would only say that one is missing; the word that is no verb is better news.
        if (command.get_subcommands().empty() && !command.remaining().empty()) {
            // Words left over mean that argv[1] exists; for `minigolf-course chekc` the message
            // names "chekc".
            command.exit(CLI::ExtrasError({argv[1]}));
        } else {
            command.exit(error);
        }
        return ExitStatus::kUsage;
    }
    try {
        for (const auto& [subcommand, verb] : subcommands) {
            if (subcommand->parsed()) {
                return verb->run();
            }
        }
    } catch (const CourseProblem& problem) {
        // Printed as it stands, without the command's name in front.
        std::cerr << problem.what() << std::endl;
        return ExitStatus::kFailure;
    } catch (const std::exception& failure) {
        // Nothing a verb meets may end the command without a word (running out of memory, say).
        std::cerr << "minigolf-course: " << failure.what() << std::endl;
        return ExitStatus::kFailure;
    }
    return ExitStatus::kUsage;
}
