/*
 * Draws one selectable format row and sets up the JPG and PNG pair for the screens that offer it.
 * The selected flag and the tick are separate: setIsSelected only stores the flag, and
 * updateSelectionState carries it over to the tick. The accessible checked state follows the tick
 * and not the flag, through an event filter on the tick's view. Screens call addGroup, then addRow
 * for each format, then setupFormatRows once.
 */
#include "features/roads/onboarding/help/ImageSettingView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

ImageSettingView::ImageSettingView(QWidget* parent) : QWidget(parent)
{
    auto* card = new LayerView(this);
    card->setObjectName(QStringLiteral("contentView"));
    card->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    card->layer().setCornerRadius(20);
    m_contentView = card;

    m_titleLabel = new Label(card);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(Typography::font(FontFace::SemiBold, 16));
    m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_subtitleLabel = new Label(card);
    m_subtitleLabel->setObjectName(QStringLiteral("subtitleLabel"));
    m_subtitleLabel->setFont(Typography::font(FontFace::Regular, 13));
    m_subtitleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));

    m_trailingImageView = new ImageView(ImageAssets::named(QStringLiteral("primaryCheck")), card);
    m_trailingImageView->setObjectName(QStringLiteral("trailingImageView"));
    m_trailingImageView->setFixedSize(24, 24);
    // Keeps its room while hidden, so the texts do not move when the tick comes and goes.
    QSizePolicy keep = m_trailingImageView->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_trailingImageView->setSizePolicy(keep);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_subtitleLabel);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addLayout(texts, 1);
    row->addWidget(m_trailingImageView);

    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(card);
    setCursor(Qt::PointingHandCursor);
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
    // A new row has its tick showing although m_isSelected is false, so it reads as checked until
    // setupFormatRows or updateSelectionState hides the tick.
    Accessibility::setChecked(this, m_trailingImageView->isVisibleTo(this));
    m_trailingImageView->installEventFilter(this);
}

bool ImageSettingView::eventFilter(QObject* watched, QEvent* event)
{
    // These two events come when the tick itself is shown or hidden, even while the row is off
    // screen; plain show and hide events would also come with the whole window. isVisibleTo
    // likewise leaves aside whether the row is on screen.
    if (watched == m_trailingImageView && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        Accessibility::setChecked(this, m_trailingImageView->isVisibleTo(this));
    return QWidget::eventFilter(watched, event);
}

// Call it after setIsSelected, which changes nothing visible by itself. The tick is shown first
// and hidden again when the row is not selected, so the result does not depend on its earlier
// state.
void ImageSettingView::updateSelectionState()
{
    m_trailingImageView->setHidden(false);
    if (m_isSelected) m_trailingImageView->setImage(ImageAssets::named(QStringLiteral("primaryCheck")));
    else m_trailingImageView->setHidden(true);
}

ImageSettingView* ImageSettingView::addRow(QBoxLayout* column, QWidget* parent, const QString& objectName)
{
    auto* row = new ImageSettingView(parent);
    row->setObjectName(objectName);
    column->addWidget(row);
    return row;
}

QWidget* ImageSettingView::addGroup(QBoxLayout* column, QWidget* parent, const QString& name, QBoxLayout** rows)
{
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("formatGroup"));
    group->setAccessibleName(name);
    Accessibility::setRole(group, Accessibility::Role::Group);
    auto* inside = new QVBoxLayout(group);
    inside->setContentsMargins(0, 0, 0, 0);
    // The group takes over the outer spacing, so a column spaced by 12 also has 12 between the
    // rows inside the group.
    inside->setSpacing(column->spacing());
    column->addWidget(group);
    // A caller that does not need the inner column may pass null.
    if (rows) *rows = inside;
    return group;
}

// Both rows must exist, since they are used without a check. Each call adds one more recognizer
// per row, so call it once for a pair.
void ImageSettingView::setupFormatRows(ImageSettingView* jpg, ImageSettingView* png, std::function<void(GestureRecognizer&)> onTap)
{
    jpg->titleLabel()->setText(localized(QStringLiteral("JPG")));
    jpg->trailingImageView()->setHidden(true);
    // This hides the tick only because a new row is unselected; a row already selected would keep
    // it.
    png->updateSelectionState();
    jpg->subtitleLabel()->setText(localized(QStringLiteral("Best for Sharing")));
    png->titleLabel()->setText(localized(QStringLiteral("PNG")));
    png->subtitleLabel()->setText(localized(QStringLiteral("For complex images, illustrations")));
    for (ImageSettingView* row : {jpg, png}) {
        auto* tap = new TapGestureRecognizer(row);
        // Both rows share one handler, which has to tell them apart by the recognizer's view.
        tap->addAction(onTap);
    }
}

Label* ImageSettingView::subtitleLabel() const
{
    return m_subtitleLabel;
}

Label* ImageSettingView::titleLabel() const
{
    return m_titleLabel;
}

ImageView* ImageSettingView::trailingImageView() const
{
    return m_trailingImageView;
}

} // namespace ornivel
