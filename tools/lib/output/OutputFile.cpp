/*
 * Turns the failure texts of the platform layer into CourseProblem exceptions that begin with the
 * file's name. Passing checkWritable does not promise that a later write succeeds, so write
 * reports its own failure.
 */
#include "output/OutputFile.h"

#include <optional>

#include "input/CourseProblem.h"
#include "platform/AtomicFile.h"
#include "platform/OutputPath.h"

namespace OutputFile {

void checkWritable(const std::string& file)
{
    if (const std::optional<std::string> problem = OutputPath::problem(file)) {
        throw CourseProblem(file + ": " + *problem);
    }
}

void write(const std::string& file, const std::string& bytes)
{
    std::string reason;
    if (!AtomicFile::writeWhole(file, bytes, reason)) {
        throw CourseProblem(cannotBeWritten(file, reason));
    }
}

std::string cannotBeWritten(const std::string& file, const std::string& reason)
{
    return file + ": cannot be written (" + reason + ")";
}

} // namespace OutputFile
