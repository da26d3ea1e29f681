/*
 * Turns CLI11's parse exceptions into an exit status, catching the help request first because
 * ParseError is a base of it too.
 */
#include "command/CommandLine.h"

#include <iostream>

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": " << error.what() << "\n\n" << app.help() << std::flush;
        return ExitStatus::kUsage;
    }
    return std::nullopt;
}
