#pragma once

#include "features/blocks/job_form/JobStartPage.h"

#include <memory>

namespace ornivel {

class IPSingleViewController;

// The start page of inpainting: the inpainting form on the shared start page (all the
// inspirations, only the page scrolls). The home tab bar drops it; it opens by its identifier.
class InpaintingBaseViewController : public JobStartPage {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("InpaintingBaseViewController");

    InpaintingBaseViewController();
    ~InpaintingBaseViewController() override;

    IPSingleViewController* inpaintingInput() const { return m_input.get(); }

protected:
    std::shared_ptr<ViewController> makeForm() override;
    void takePrompt(const QString& prompt) override;

private:
    std::shared_ptr<IPSingleViewController> m_input;
};

} // namespace ornivel
