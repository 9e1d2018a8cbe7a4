#pragma once

#include <string>

namespace ornivel {

// The program proper: a shared module that the launcher loads once it is clear a window is
// wanted, so that answering the command line costs Qt Core alone. The module is looked for only
// relative to the launcher's own file, never through the current folder or the loader's search
// path, which whoever starts the program can change.
class ProgramModule {
public:
    // Loads the module (name, in relativeFolder from the folder of the running executable, links
    // resolved) and hands it the command line; what it returns, or, when it cannot be found,
    // loaded or has no entry point, a line naming the file on the error output and a failure.
    static int run(const std::string& relativeFolder, const std::string& name, int argc, char** argv);

    // The entry point the module exports: int (int argc, char** argv).
    static constexpr const char* kEntryPoint = "ornivel_app_main";
};

} // namespace ornivel
