#pragma once

#include "features/blocks/result_core/ResultViewModelDelegate.h"

namespace ornivel {

// The inpainting result screen as its view model sees it.
class IPResultViewModelDelegate : public virtual ResultViewModelDelegate {};

} // namespace ornivel
