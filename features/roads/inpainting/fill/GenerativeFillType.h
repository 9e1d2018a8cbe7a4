#pragma once

namespace ornivel {

// Generative fill either fills the painted area from a prompt or removes what it covers.
enum class GenerativeFillType { insert, remove };

} // namespace ornivel
