/*
 * Lays two chips side by side and keeps the name given to each. A setter stores the name and sends
 * it through updateChip, which picks between the name and the placeholder. Taps go the other way,
 * from a recogniser on each chip to the matching slot and on to the delegate. A tap changes no
 * name itself; the chips change when a setter is called.
 */
#include "features/blocks/pickers/ModelStyleView.h"

#include "features/blocks/pickers/HybridModelStyleView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/input/TapGestureRecognizer.h"

#include <QHBoxLayout>

namespace ornivel {

ModelStyleView::ModelStyleView(QWidget* parent) : QWidget(parent)
{
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_styleView = new HybridModelStyleView(m_containerView);
    m_styleView->setObjectName(QStringLiteral("styleView"));
    m_styleView->setComponentTitle(QStringLiteral("Style"));
    m_styleView->iconImageView()->setImage(ImageAssets::named(QStringLiteral("styleChipIcon")));
    m_modelView = new HybridModelStyleView(m_containerView);
    m_modelView->setObjectName(QStringLiteral("modelView"));
    m_modelView->setComponentTitle(QStringLiteral("Model"));
    m_modelView->iconImageView()->setImage(ImageAssets::named(QStringLiteral("modelChipIcon")));

    auto* row = new QHBoxLayout(m_containerView);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Equal stretch factors share what the 10-pixel gap leaves: a row 210 wide gives each chip
    // 100, as far as their size limits allow.
    row->addWidget(m_styleView, 1);
    row->addWidget(m_modelView, 1);
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_containerView);

    (new TapGestureRecognizer(m_styleView))->addAction([this](GestureRecognizer&) { StyleSelection(); });
    (new TapGestureRecognizer(m_modelView))->addAction([this](GestureRecognizer&) { ModelSelection(); });
}

void ModelStyleView::setStyleName(const QString& name)
{
    m_styleName = name;
    updateChip(name, m_styleView);
}

void ModelStyleView::setModelName(const QString& name)
{
    m_modelName = name;
    updateChip(name, m_modelView);
}

// Touches only the chip passed in. The stored names are written by the setters, so go through
// those to keep name and chip in step.
void ModelStyleView::updateChip(const QString& name, HybridModelStyleView* chip)
{
    if (name.isEmpty()) chip->showAddPlaceholder();
    else chip->setName(name);
}

void ModelStyleView::StyleSelection()
{
    // The delegate is looked up at tap time, so it can be attached or replaced after construction;
    // with none set, the tap does nothing.
    if (auto* d = delegate.get()) d->didTapStyleSelection();
}

void ModelStyleView::ModelSelection()
{
    if (auto* d = delegate.get()) d->didTapModelSelection();
}

} // namespace ornivel
