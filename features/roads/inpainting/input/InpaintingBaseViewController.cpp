/*
 * Supplies the shared start page with the inpainting form and forwards chosen prompts to it.
 * makeForm must run before takePrompt, which uses the stored form without a null check.
 */
#include "features/roads/inpainting/input/InpaintingBaseViewController.h"

#include "features/roads/inpainting/input/IPSingleViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

InpaintingBaseViewController::InpaintingBaseViewController() : JobStartPage(QStringLiteral("Generative Fill"))
{
    setObjectName(kIdentifier);
}

InpaintingBaseViewController::~InpaintingBaseViewController() = default;

std::shared_ptr<ViewController> InpaintingBaseViewController::makeForm()
{
    m_input = Storyboard(IPSingleViewController::kStoryboard).instantiate<IPSingleViewController>(IPSingleViewController::kIdentifier);
    // Direct construction covers an unregistered storyboard entry, so m_input is set either way.
    if (!m_input) m_input = std::make_shared<IPSingleViewController>();
    return m_input;
}

void InpaintingBaseViewController::takePrompt(const QString& prompt)
{
    // The prompt goes into the job first, since the refresh shows the job's values.
    m_input->viewModel.setPrompt(prompt);
    m_input->refreshAdvancedSettingViews();
}

} // namespace ornivel
