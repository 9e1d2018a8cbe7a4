#include "app/launcher/ProgramModule.h"

#include "platform/loader/LoadableModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ornivel {

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "ornivel: cannot start: %s\n", message.c_str());
    std::fflush(stderr);
    return EXIT_FAILURE;
}

} // namespace

int ProgramModule::run(const std::string& relativeFolder, const std::string& name, int argc, char** argv)
{
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure || !self.is_absolute())
        return fail("it cannot tell where its own file is (/proc/self/exe: " + failure.message() + ")");
    const std::string path = (self.parent_path() / relativeFolder / name).lexically_normal().string();

    // The loader would wait for ever on a FIFO and end the process by SIGBUS on a file cut
    // short; such a file is named and nothing is loaded.
    if (const auto refusal = LoadableModule::refusal(path))
        return fail("the program's module \"" + path + "\" could not be loaded (" + *refusal + ")");

    // Functions are bound as they are first called, as in an executable: binding all of them
    // now (those of the libraries it brings too) costs the first window a twentieth more. A
    // missing data symbol still fails here; a missing function, on its call, with the loader
    // naming the file and the symbol.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        // The loader's reason starts with the file's name, which the line gives already.
        const char* error = dlerror();
        std::string why = error ? error : "no reason given";
        if (why.starts_with(path + ": ")) why.erase(0, path.size() + 2);
        return fail("the program's module \"" + path + "\" could not be loaded (" + why + ")");
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(module, kEntryPoint));
    if (!entry)
        return fail("\"" + path + "\" is not the program's module, or is damaged: it has no entry point " + kEntryPoint);
    // The module stays loaded to the end: what it leaves for exit (static objects, handlers)
    // lives in it.
    return entry(argc, argv);
}

} // namespace ornivel
