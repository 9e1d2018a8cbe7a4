/*
 * Builds one table row: a card holding a left-aligned heading above a single body text. The
 * constructor sets up everything, texts included, so there is no configure step and nothing to
 * reset on reuse.
 */
#include "features/roads/onboarding/LearnOtherFeaturesTableViewCell.h"

#include "features/roads/onboarding/OnboardingStyle.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/Typography.h"

#include <QVBoxLayout>

namespace ornivel {

LearnOtherFeaturesTableViewCell::LearnOtherFeaturesTableViewCell(QWidget* parent) : TableViewCell(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 14);
    auto* card = OnboardingStyle::makeCard(this);
    auto* text = new QVBoxLayout(card);
    text->setContentsMargins(16, 10, 16, 10);
    // At kHeight (92), the outer margins take 28, the card's margins 20 and this gap 2, which
    // leaves 42 for the two labels.
    text->setSpacing(2);
    auto* heading = OnboardingStyle::makeHeading(localized(QStringLiteral("Learn other features")), card);
    heading->setObjectName(QStringLiteral("learnOtherFeaturesLabel"));
    // makeHeading sets bold 26 and centres; a row needs the smaller, left-aligned form.
    heading->setFont(Typography::font(FontFace::SemiBold, 16));
    heading->setAlignment(Qt::AlignLeft);
    text->addWidget(heading);
    auto* body = OnboardingStyle::makeBody(localized(QStringLiteral("Short videos for every tool of the app.")), card);
    body->setAlignment(Qt::AlignLeft);
    text->addWidget(body);
    column->addWidget(card);
}

} // namespace ornivel
