#pragma once

#include <functional>
#include <string>

// Runs work in a child process and hands back the text it returns, so that
// code that may crash, loop or take all memory on bad input (a third-party
// file reader) cannot take the command down with it. A CourseProblem the work
// throws is thrown again here; a child that ends any other way (a signal, the
// limits below, an exit of its own) gives a CourseProblem "failure (what
// happened)", or "failure (no answer within N s)". The child writes nothing to
// the console.
namespace SeparateProcess {

struct Limits {
    // Processor time, after which the child is stopped.
    long cpuSeconds;
    // Address space, beyond which the child's allocations fail.
    long long addressSpaceBytes;
    // Time on the clock, after which the child is killed: one that waits
    // (for a named pipe's writer, say) uses no processor time.
    long wallSeconds;
};

std::string run(const std::function<std::string()>& work, const std::string& failure, const Limits& limits);

// Whether the child's address space can be limited: not under
// AddressSanitizer, whose shadow memory alone takes terabytes of it.
bool canLimitAddressSpace();

} // namespace SeparateProcess
