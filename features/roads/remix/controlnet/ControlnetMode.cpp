/*
 * Builds a row of three mode buttons and an info button and keeps one mode selected. A click on a
 * mode runs select, which stores the mode, reports it to the delegate and then restyles the row.
 * The look of the buttons is derived from m_selectedMode alone, so a change of selection has to go
 * through select. The info button only notifies the delegate and leaves the selection as it is.
 */
#include "features/roads/remix/controlnet/ControlnetMode.h"

#include "features/roads/remix/controlnet/CNModelDelegate.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

namespace {
const Color& selectedBackground()
{
    // Built on first use, so no Color is made during static initialisation.
    static const Color color = Color::dynamic(QColor(0x67, 0x50, 0xA4), QColor(0xD0, 0xBC, 0xFF));
    return color;
}
const Color& idleBackground()
{
    static const Color color = Color::dynamic(QColor(0xE8, 0xE0, 0xF0), QColor(0x49, 0x45, 0x4F));
    return color;
}
} // namespace

ControlnetMode::ControlnetMode(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ControlnetMode"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const auto make = [&](const char* name, const QString& title, CNMode mode) {
        auto* button = new Button(title, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(Typography::font(FontFace::SemiBold, 14));
        button->setCornerRadius(18);
        button->setContentInsets(QMargins(14, 8, 14, 8));
        button->setImagePadding(6);
        // The handler outlives the constructor, so it copies mode; a reference to make's parameter
        // would dangle.
        connect(button, &Button::clicked, this, [this, mode] { select(mode); });
        row->addWidget(button);
        return button;
    };
    m_scribbleButton = make("scribbleButton", QStringLiteral("Scribble"), CNMode::scribble);
    m_depthButton = make("depthButton", QStringLiteral("Depth"), CNMode::depth);
    m_poseButton = make("poseButton", QStringLiteral("Pose"), CNMode::openpose);
    // The stretch takes the spare width and pushes the info button to the far end.
    row->addStretch(1);
    m_infoBtn = new Button(QStringLiteral("i"), this);
    m_infoBtn->setObjectName(QStringLiteral("infoBtn"));
    m_infoBtn->setFixedSize(28, 28);
    // Half of the 28 side, which makes the button round.
    m_infoBtn->setCornerRadius(14);
    m_infoBtn->setBorder(1, UIColor::orNeutral(UIColor::outlineNonActive()));
    m_infoBtn->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    connect(m_infoBtn, &Button::clicked, this, [this] {
        if (CNModelDelegate* host = delegate.get()) host->didTapControlModeInfo();
    });
    row->addWidget(m_infoBtn);
    // No delegate can be set yet: this only styles the buttons.
    select(m_selectedMode);
}

Button* ControlnetMode::buttonFor(CNMode mode) const
{
    switch (mode) {
    case CNMode::scribble: return m_scribbleButton;
    case CNMode::depth: return m_depthButton;
    case CNMode::openpose: return m_poseButton;
    }
    // Reached only by a value outside the enumerators; style can still use the result without a
    // null check.
    return m_scribbleButton;
}

void ControlnetMode::select(CNMode mode)
{
    m_selectedMode = mode;
    // The mode is stored first, so a host that asks selectedMode() from this call gets the new
    // one.
    if (CNModelDelegate* host = delegate.get()) host->didSelectControlMode(mode);
    style();
}

void ControlnetMode::style()
{
    for (CNMode mode : {CNMode::scribble, CNMode::depth, CNMode::openpose}) {
        Button* button = buttonFor(mode);
        const bool selected = mode == m_selectedMode;
        button->setTintColor(selected ? Color(Qt::white) : Color(Qt::black));
        button->setTitleColor(selected ? Color::dynamic(Qt::white, QColor(0x38, 0x1E, 0x72))
                                       : UIColor::orNeutral(UIColor::onSurface()));
        button->setBackgroundColor(selected ? selectedBackground() : idleBackground());
        // An empty Image for the others, so that the tick of an earlier selection does not stay.
        button->setImage(selected ? ImageAssets::named(QStringLiteral("tickWhiteThin")) : Image());
        button->setSelected(selected);
    }
}

} // namespace ornivel
