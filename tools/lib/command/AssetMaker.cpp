/*
 * Parses the command line for an output folder, then calls the writer of each listed file with its
 * path in that folder and turns the results into one exit status.
 */
#include "command/AssetMaker.h"

#include <iostream>
#include <optional>

#include "command/CommandLine.h"
#include "platform/ExitStatus.h"

namespace {

bool write(const AssetFile& file, const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / file.name;
    if (file.write(path)) {
        return true;
    }
    std::cerr << path.string() << ": cannot be written" << std::endl;
    return false;
}

} // namespace

int runAssetMaker(const std::string& name, const std::string& description, const std::vector<AssetFile>& files,
                  int argc, char** argv)
{
    CLI::App app(description, name);
    std::filesystem::path folder = ".";
    app.add_option("output-folder", folder, "where to write them (the working directory without one)");
    // A status ends the run here, before a file is touched; otherwise folder holds the argument or
    // its default.
    if (const std::optional<int> status = parseCommandLine(app, argc, argv)) {
        return *status;
    }
    bool written = true;
    for (const AssetFile& file : files) {
        // Every file is tried, so one that fails does not keep the others from being written.
        written = write(file, folder) && written;
    }
    return written ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
