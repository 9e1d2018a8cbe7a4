#pragma once

#include "features/blocks/result_core/ResultViewModelDelegate.h"

namespace ornivel {

// The remix result screen as its view model sees it.
class IRResultViewModelDelegate : public virtual ResultViewModelDelegate {};

} // namespace ornivel
