#pragma once

#include "platform/di/Container.h"

#include <memory>

namespace ornivel {

// The program's assembly of the one dependency-injection container. Every client, repository,
// use case and file service is resolved from it; all but the photo-to-prompt use case exist once
// per container, so services that share a dependency share its instance. Linking this library
// installs makeContainer as the assembly of SharedContainer, so lower layers reach the same
// container without knowing the app.
class Resolver {
public:
    // Made on first use, once even when first reached from two threads; never released.
    static Resolver& shared();

    // A container with every registration and no instances; instances come with resolution.
    static std::unique_ptr<Container> makeContainer();

    // SharedContainer::get(): built by makeContainer on first use.
    Container& container();

private:
    Resolver() = default;
};

} // namespace ornivel
