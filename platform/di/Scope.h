#pragma once

namespace ornivel {

// How long a resolved instance is kept.
enum class Scope {
    container, // one instance per container, made at the first resolution
    graph,     // one instance per resolution: made anew for each resolve from outside, shared
               // by everything built within that one resolution (the default)
    unique,    // a new instance every time, even within one resolution
};

} // namespace ornivel
