#pragma once

#include "features/blocks/job_form/JobStartPage.h"

#include <memory>

namespace ornivel {

class IRSingleViewController;
struct Inspiration;

// The home of image remix: the remix form on the shared start page. The tools screen pushes it;
// the home tab bar does not offer it.
class ImageRemixBaseViewController : public JobStartPage {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("ImageRemixBaseViewController");

    ImageRemixBaseViewController();
    ~ImageRemixBaseViewController() override;

    IRSingleViewController* remixInput() const { return m_input.get(); }

    // Puts the inspiration's prompt (empty without one) into the form and scrolls to the top;
    // the form's other settings stay.
    using JobStartPage::tryInspiration;
    void tryInspiration(const Inspiration* inspiration);
    void tryInspiration(const Inspiration& inspiration) { tryInspiration(&inspiration); }
    void didTapTutorialIcon() override;

protected:
    std::shared_ptr<ViewController> makeForm() override;
    void takePrompt(const QString& prompt) override;

private:
    std::shared_ptr<IRSingleViewController> m_input;
};

} // namespace ornivel
