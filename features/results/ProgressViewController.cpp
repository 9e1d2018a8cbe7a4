/*
 * Builds a full-screen dimmed cover with a centred, already spinning indicator; the presentation
 * style is fixed in the constructor, before anyone can present it.
 */
#include "features/results/ProgressViewController.h"

#include "platform/kit/ActivityIndicator.h"

#include <QBoxLayout>

namespace ornivel {

ProgressViewController::ProgressViewController() : ViewController(QStringLiteral("ProgressViewController"))
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void ProgressViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("progressView"));
    root->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the root's object name, so renaming the root drops the dimming. An alpha
    // of 153 out of 255 is 60% black.
    root->setStyleSheet(QStringLiteral("#progressView { background-color: rgba(0, 0, 0, 153); }"));
    auto* spinner = new ActivityIndicator(ActivityIndicator::Style::Large, root);
    spinner->setObjectName(QStringLiteral("progressIndicator"));
    spinner->setColor(QColor(Qt::white));
    spinner->startAnimating();
    auto* layout = new QVBoxLayout(root);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    setView(root);
}

} // namespace ornivel
