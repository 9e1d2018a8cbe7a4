#pragma once

#include "features/text_to_image/input/TTIResultHandOver.h"
#include "platform/kit/ViewController.h"


namespace ornivel {

class Label;

// Stands under the result screen's identifier until that screen exists: it shows the job it was
// handed, starts it once, and hands the job back when it goes.
class TTIResultPlaceholderViewController : public ViewController, public TTIResultHandOver {
    Q_OBJECT
public:
    TTIResultPlaceholderViewController();

    void setViewModel(std::shared_ptr<TTIResultViewModel> viewModel) override { m_viewModel = std::move(viewModel); }
    void setResultDelegate(TTIResultDelegate* delegate) override { m_delegate = delegate; }
    TTIResultViewModel* viewModel() const { return m_viewModel.get(); }
    Label* promptLabel() const { return m_promptLabel; }

protected:
    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<TTIResultViewModel> m_viewModel;
    TTIResultDelegate* m_delegate = nullptr;
    Label* m_promptLabel = nullptr;
    bool m_started = false;
};

} // namespace ornivel
