/*
 * Shows the announced features as a scrolling column of cards, one for each entry the use case
 * returns. The constructor settles which use case to ask; loadView asks it and builds the cards on
 * the spot, so later changes to the list appear only when the view is built again. A missing list
 * counts as empty.
 */
#include "features/onboarding/AllWhatsNewViewController.h"

#include "ui/home/HomeViewModel.h"
#include "features/onboarding/OnboardingStyle.h"
#include "platform/kit/Label.h"
#include "platform/kit/Localizable.h"
#include "platform/kit/ScrollView.h"

#include <QVBoxLayout>

namespace ornivel {

// A use case passed in wins over the home view model's own. loadView dereferences the result, so
// one of the two has to be non-null.
AllWhatsNewViewController::AllWhatsNewViewController(std::shared_ptr<GetNewFeaturesProtocol> features)
    : ViewController(QStringLiteral("AllWhatsNewViewController"))
    , m_features(features ? std::move(features) : HomeViewModel::shared().remoteConfigUseCases.getNewFeature)
{
    setTitle(localized(QStringLiteral("What's New")));
}

void AllWhatsNewViewController::loadView()
{
    auto* root = OnboardingStyle::makeBackground();
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    // The kit's scroll view: the cards keep its width, and neither it nor the list paints a
    // background of its own over the screen's.
    auto* scroll = new ScrollView(root);
    scroll->setObjectName(QStringLiteral("whatsNewTableView"));
    outer->addWidget(scroll);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("whatsNewList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(20, 16, 20, 16);
    rows->setSpacing(12);
    // The list is read anew each time the screen is built.
    for (const NewFeature& entry : m_features->execute().value_or(QList<NewFeature>{})) {
        auto* card = OnboardingStyle::makeCard(list);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(16, 14, 16, 14);
        auto* title = OnboardingStyle::makeHeading(entry.featureTitle.value_or(QString()), card);
        // The style helpers centre their text, so the cards set it back to the left.
        title->setAlignment(Qt::AlignLeft);
        column->addWidget(title);
        // A missing description and an empty one are treated alike, and past this test the
        // optional surely holds a value.
        if (!entry.description.value_or(QString()).isEmpty()) {
            auto* body = OnboardingStyle::makeBody(*entry.description, card);
            body->setAlignment(Qt::AlignLeft);
            column->addWidget(body);
        }
        rows->addWidget(card);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    rows->addStretch(1);
    scroll->setContentView(list);
    setView(root);
}

} // namespace ornivel
