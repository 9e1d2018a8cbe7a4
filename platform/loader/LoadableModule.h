#pragma once

#include <optional>
#include <string>

namespace ornivel {

// Whether a file may be handed to the dynamic loader. The loader opens whatever stands at a path
// and maps it: a FIFO holds it for ever, a device or a file shorter than its own program headers
// say ends the process by SIGBUS when a page past its end is touched. Only a regular file (links
// followed) whose ELF header, program headers and loadable segments all lie inside it is let
// through. Plain C++ and the system's calls: the launcher asks before anything of Qt's drawing
// is loaded.
class LoadableModule {
public:
    // Nothing when the file may be loaded; else why not, in words (without the path).
    static std::optional<std::string> refusal(const std::string& path);
};

} // namespace ornivel
