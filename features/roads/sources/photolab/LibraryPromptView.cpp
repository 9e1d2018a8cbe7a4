/*
 * Builds a centred column of icon, heading, optional note and button, all in the constructor. The
 * caller supplies the texts and the button's object name. No click is handled here: the owner
 * takes the button and connects it.
 */
#include "features/roads/sources/photolab/LibraryPromptView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

LibraryPromptView::LibraryPromptView(const QString& title, const QString& note, const QString& buttonName, QWidget* parent)
    : QWidget(parent), m_button(new Button(localized(QStringLiteral("Open Photo Library")), this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    // Spare height is split 2 to 3 with the stretch at the end, so the group sits a little above
    // the middle: of 100 spare pixels, 40 go above and 60 below.
    column->addStretch(2);

    auto* icon = new ImageView(ImageAssets::named(QStringLiteral("Gallery")), this);
    icon->setObjectName(QStringLiteral("libraryIcon"));
    icon->setFixedSize(56, 56);
    icon->setContentMode(ContentMode::ScaleAspectFit);
    icon->setRenderingMode(ImageRenderingMode::Template);
    icon->setTintColor(UIColor::orNeutral(UIColor::primary()));
    column->addWidget(icon, 0, Qt::AlignHCenter);

    auto* heading = new Label(title, this);
    heading->setObjectName(QStringLiteral("libraryTitle"));
    heading->setFont(Typography::font(FontFace::SemiBold, 18));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    // The heading and the note say what the button opens: its name and description, not texts
    // loose on the screen.
    Accessibility::setLabelFor(heading, m_button);
    // An empty note leaves the title alone, without a trailing space.
    m_button->setAccessibleDescription(note.isEmpty() ? title : title + QLatin1Char(' ') + note);

    // An empty note gets no label at all, so the column has no blank row.
    if (!note.isEmpty()) {
        auto* line = new Label(note, this);
        line->setObjectName(QStringLiteral("libraryNote"));
        line->setFont(Typography::font(FontFace::Regular, 14));
        line->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
        line->setAlignment(Qt::AlignCenter);
        line->setNumberOfLines(0);
        column->addWidget(line);
        Accessibility::setLabelFor(line, m_button);
    }

    m_button->setObjectName(buttonName);
    m_button->setFont(Typography::font(FontFace::SemiBold, 16));
    m_button->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_button->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    // Half the fixed height of 48, which makes the ends fully round; change the two together.
    m_button->setCornerRadius(24);
    m_button->setContentInsets(QMargins(28, 0, 28, 0));
    m_button->setFixedHeight(48);
    m_button->setCursor(Qt::PointingHandCursor);
    // Comes on top of the column's own spacing, setting the button further from the texts.
    column->addSpacing(8);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(3);
}

} // namespace ornivel
