#pragma once

#include "features/blocks/result_core/ResultViewModelDelegate.h"

namespace ornivel {

// The text-to-image result screen as its view model sees it: a result screen that also takes
// the remix of one of its pictures.
class TTIResultViewModelDelegate : public virtual ResultViewModelDelegate {
public:
    virtual void remixDidFinish(const Image& image) = 0;
};

} // namespace ornivel
