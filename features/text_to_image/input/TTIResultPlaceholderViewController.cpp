/*
 * Shows the prompt of the job in the handed-over view model, starts generation the first time the
 * view appears, and passes the job's detail to the delegate when the view goes.
 */
#include "features/text_to_image/input/TTIResultPlaceholderViewController.h"

#include "features/text_to_image/TTIResultViewModel.h"
#include "features/text_to_image/input/TTIResultDelegate.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayerView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

TTIResultPlaceholderViewController::TTIResultPlaceholderViewController()
{
    setObjectName(QStringLiteral("ResultBaseViewController"));
    setTitle(QStringLiteral("Result"));
}

void TTIResultPlaceholderViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::surface().value_or(Qt::white));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 24, 24, 24);
    m_promptLabel = new Label(root);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    m_promptLabel->setWordWrap(true);
    m_promptLabel->setFont(Typography::font(FontFace::Medium, 16));
    m_promptLabel->setTextColor(UIColor::onSurface().value_or(Qt::black));
    // The prompt is read here only, so the view model has to be set before the view loads.
    if (m_viewModel) m_promptLabel->setText(m_viewModel->detailObjectManager.detailObject.prompt);
    column->addWidget(m_promptLabel);
    column->addStretch(1);
    setView(root);
}

void TTIResultPlaceholderViewController::viewDidAppear(bool)
{
    // Appearing again must not start a second job. Without a view model m_started stays false, so
    // a later appearance can still start it.
    if (m_started || !m_viewModel) return;
    m_started = true;
    m_viewModel->generateArt();
}

void TTIResultPlaceholderViewController::viewWillDisappear(bool)
{
    if (m_delegate && m_viewModel) m_delegate->loadDetail(m_viewModel->detailObjectManager.detailObject);
}

} // namespace ornivel
