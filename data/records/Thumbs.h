#pragma once

#include "data/records/Preview.h"

namespace ornivel {

// One thumbnail of an art-community result: the shape of its preview.
using Thumbs = Preview;

} // namespace ornivel
