/*
 * Builds a bar of fixed height with a centred title, and connects a tap recognizer to the callback
 * given at construction. Availability changes only how the bar looks, not whether the callback
 * runs.
 */
#include "ui/controls/GenerateMorePill.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QHBoxLayout>

namespace ornivel {

// onTap is moved into the recognizer's action and called there without a check, so it must hold a
// function: calling an empty std::function throws std::bad_function_call.
GenerateMorePill::GenerateMorePill(std::function<void()> onTap, QWidget* parent)
    : LayerView(parent)
{
    setObjectName(QStringLiteral("generateMoreView"));
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    // Half of the fixed height of 48, which makes the ends semicircles; the two numbers have to
    // change together.
    layer().setCornerRadius(24);
    // Catalogue colours follow the theme; the unavailable look is the whole pill's alpha.
    layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    auto* row = new QHBoxLayout(this);
    m_title = new Label(localized(QStringLiteral("Generate More")), this);
    m_title->setObjectName(QStringLiteral("generateLabel"));
    m_title->setFont(Typography::font(FontFace::SemiBold, 16));
    m_title->setTextColor(UIColor::orNeutral(UIColor::onSurfaceHighest()));
    m_title->setAlignment(Qt::AlignCenter);
    row->addWidget(m_title);
    (new TapGestureRecognizer(this))->addAction([onTap = std::move(onTap)](GestureRecognizer&) { onTap(); });
}

// The recognizer stays active at the faded alpha, so onTap has to check for itself whether it may
// act.
void GenerateMorePill::setAvailable(bool available) { ViewAlpha::setAlpha(this, available ? 1.0 : kUnavailableAlpha); }

} // namespace ornivel
