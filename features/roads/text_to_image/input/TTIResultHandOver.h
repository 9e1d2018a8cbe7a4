#pragma once

#include <memory>

namespace ornivel {

class TTIResultDelegate;
class TTIResultViewModel;

// What the screen registered as "Result"/"ResultBaseViewController" takes from the input before
// it is pushed: the view model made from the job copy, and the input to hand the job back to.
class TTIResultHandOver {
public:
    virtual ~TTIResultHandOver() = default;
    virtual void setViewModel(std::shared_ptr<TTIResultViewModel> viewModel) = 0;
    // Not owned; the input outlives the result screen it pushed.
    virtual void setResultDelegate(TTIResultDelegate* delegate) = 0;
};

} // namespace ornivel
