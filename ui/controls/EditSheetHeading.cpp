/*
 * Lays out a row of icon, title and close button once, in the constructor, and keeps pointers to
 * the three so that the owner can adjust them or connect to them. The widgets are children of this
 * view and are deleted with it.
 */
#include "ui/controls/EditSheetHeading.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

EditSheetHeading::EditSheetHeading(const QString& title, QWidget* parent) : QWidget(parent)
{
    m_editIcon = new ImageView(ImageAssets::named(QStringLiteral("editIcon")), this);
    m_editIcon->setObjectName(QStringLiteral("editIcon"));
    m_editIcon->setFixedSize(20, 20);
    m_title = new Label(this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    // The argument is a lookup key, not finished text; setting the label later through
    // titleLabel() bypasses this lookup.
    m_title->setText(localized(title));
    m_title->setFont(Typography::font(FontFace::SemiBold, 16));
    m_title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    // Only the tint is named, so the icon, the side of 32 and the "Close" name keep the defaults
    // of Look.
    m_close = new CloseIconButton(this, {.tint = CloseIconButton::Tint::onSurfaceVariant});
    m_close->setObjectName(QStringLiteral("dismissBtn"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_editIcon);
    row->addWidget(m_title);
    // The stretch takes the spare width and pushes the close button to the far end.
    row->addStretch(1);
    row->addWidget(m_close);
}

} // namespace ornivel
