#pragma once

#include <memory>

namespace ornivel {

class IRResultDelegate;
class IRResultViewModel;

// What the remix input hands the result screen it opens by identifier, before the push.
class IRResultHandOver {
public:
    virtual ~IRResultHandOver() = default;
    virtual void setViewModel(std::shared_ptr<IRResultViewModel> model) = 0;
    virtual void setResultDelegate(IRResultDelegate* delegate) = 0;
};

} // namespace ornivel
