#pragma once

#include <memory>

namespace ornivel {

class Container;

// The process-wide container. The program installs the function that assembles it (every
// registration); the container is built by that function on first use, once even when first
// reached from two threads, and never released. Code in any layer reaches the program's
// services through it without knowing who assembled them.
class SharedContainer {
public:
    using Assembly = std::unique_ptr<Container> (*)();

    // Sets the assembly. Refused (false) once the container is built: it stays the one built.
    static bool install(Assembly assembly);

    // The container; asking before an assembly is installed is a programming error, so it
    // stops the program with a diagnostic.
    static Container& get();
    // As get(), or nullptr while no assembly is installed (for code that can do without).
    static Container* tryGet();
};

} // namespace ornivel
