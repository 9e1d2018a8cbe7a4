/*
 * Places the remix form on the start page and feeds prompts into it. makeForm fills m_input, which
 * takePrompt uses unchecked, so the form has to be made first.
 */
#include "features/roads/remix/input/ImageRemixBaseViewController.h"

#include "data/records/Inspiration.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

ImageRemixBaseViewController::ImageRemixBaseViewController() : JobStartPage(QStringLiteral("Image Remix"))
{
    setObjectName(kIdentifier);
}

ImageRemixBaseViewController::~ImageRemixBaseViewController() = default;

std::shared_ptr<ViewController> ImageRemixBaseViewController::makeForm()
{
    m_input = Storyboard(IRSingleViewController::kStoryboard).instantiate<IRSingleViewController>(IRSingleViewController::kIdentifier);
    return m_input;
}

void ImageRemixBaseViewController::takePrompt(const QString& prompt)
{
    m_input->viewModel.setPrompt(prompt);
    // setPrompt changes the job, and this call brings the form's views into line with it.
    m_input->applyDetailToViews();
}

void ImageRemixBaseViewController::tryInspiration(const Inspiration* inspiration)
{
    // A null inspiration and one without a prompt both give an empty string, which clears the
    // prompt.
    tryPrompt(inspiration ? inspiration->prompt.value_or(QString()) : QString());
}

void ImageRemixBaseViewController::didTapTutorialIcon()
{
    Diagnostics::log(QStringLiteral("didTapTutorialIcon"), QStringLiteral("Did tap tutorial in image remix"));
}

} // namespace ornivel
