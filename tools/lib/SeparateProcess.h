#pragma once

#include <functional>
#include <string>

// Runs work in a child process and hands back the text it returns, so that
// code that may crash or stop the process on bad input (a third-party file
// reader) cannot take the command down with it. A CourseProblem the work
// throws is thrown again here; a child that ends any other way (a signal, an
// exit of its own) gives a CourseProblem "failure (what happened)". The child
// writes nothing to the console.
namespace SeparateProcess {

std::string run(const std::function<std::string()>& work, const std::string& failure);

}
