// The program's executable: answers what needs no window (--help, --version, a wrong option)
// with Qt Core alone, then loads the program proper from its module and hands it the command
// line. Qt's drawing libraries cost the loader's relocations even when no window is made; here
// they come only with the module.
#include "app/launcher/CommandLine.h"
#include "app/launcher/ProgramModule.h"

#include <QCoreApplication>

#include <algorithm>

int main(int argc, char** argv)
{
    // Only an option asks for an answer; a start with links alone goes straight to the program,
    // which reads its command line again either way.
    if (argc > 1 && std::any_of(argv + 1, argv + argc, [](const char* argument) { return argument[0] == '-'; })) {
        int count = argc;
        QCoreApplication plain(count, argv);
        ornivel::CommandLine::describeApplication();
        ornivel::CommandLine::read(plain.arguments());
    }
    return ornivel::ProgramModule::run(ORNIVEL_PROGRAM_MODULE_DIR, ORNIVEL_PROGRAM_MODULE, argc, argv);
}
