#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/shell/GameOptions.h"

// The game's command line. GLUT's own options (-display NAME, -geometry SPEC,
// -direct, -indirect, -iconic, -gldebug, -sync) are set aside for glutInit as
// they came; everything else must be one of the game's options.
class CommandLine {
public:
    // arguments[0] is the program's name. The help text goes to out; a bad
    // option is named on err together with a hint at --help.
    CommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    // Set when the program must end before it opens a window: 0 after --help,
    // ExitStatus::kUsage after a bad option, ExitStatus::kFailure after names
    // for --players that will not do (one line on err says why).
    std::optional<int> getExitStatus() const { return m_exitStatus; }
    const GameOptions& getOptions() const { return m_options; }

    // The argument count and vector for glutInit: the program's name and GLUT's
    // options in their order. Without options of the game they are the whole
    // command line, unchanged.
    int& getGlutArgc() { return m_glutArgc; }
    char** getGlutArgv() { return m_glutPointers.data(); }

    // --assist paces the frame loop at this rate unless --fps says otherwise.
    static constexpr int kAssistFramesPerSecond = 60;

private:
    void parseGameOptions(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

    GameOptions m_options;
    std::optional<int> m_exitStatus;
    std::vector<std::string> m_glutArguments;
    std::vector<char*> m_glutPointers;
    int m_glutArgc = 0;
};
