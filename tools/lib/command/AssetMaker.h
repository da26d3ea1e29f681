#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One file an asset maker writes: its name in the output folder and how to
// write it to a path, false when that fails.
struct AssetFile {
    std::string name;
    std::function<bool(const std::filesystem::path&)> write;
};

// The whole of an asset-making tool: takes "[output-folder]" (the working
// directory without one), writes every file into it, names each one that
// cannot be written on standard error, and returns the status to end with.
int runAssetMaker(const std::string& name, const std::string& description, const std::vector<AssetFile>& files,
                  int argc, char** argv);
