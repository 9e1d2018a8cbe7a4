/*
 * Builds the widget tree of the negative-prompt field and hands back pointers to the parts its
 * owner drives. A title row stands above a frame, which holds the text with the list button beside
 * it and, below, the tags and the action row. Signals, tints and the idle or active state are left
 * to the owner. Buttons that come and go sit in layouts, so hiding one gives its room to its
 * neighbours.
 */
#include "features/blocks/prompt/history/NegativePromptViews.h"

#include "features/blocks/prompt/PromptBoxViews.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/StackView.h"
#include "ui/style/LocalizedText.h"
#include "ui/style/Typography.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

NegativePromptViews NegativePromptViews::build(QWidget* owner)
{
    NegativePromptViews v;
    // Becomes the owner's own layout, so the owner must not have one already: Qt keeps the first
    // and ignores a second.
    auto* pin = new QVBoxLayout(owner);
    pin->setContentsMargins(0, 0, 0, 0);
    v.containerView = new QWidget(owner);
    v.containerView->setObjectName(QStringLiteral("containerView"));
    pin->addWidget(v.containerView);
    auto* column = new QVBoxLayout(v.containerView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    v.titleText = new Label(v.containerView);
    v.titleText->setObjectName(QStringLiteral("titleText"));
    setLocalizedTextKey(v.titleText, QStringLiteral("Negative Prompt"));
    v.titleText->setFont(Typography::font(FontFace::SemiBold, 14));
    header->addWidget(v.titleText);
    v.infoButton = new Button(v.containerView);
    v.infoButton->setObjectName(QStringLiteral("infoButton"));
    v.infoButton->setAccessibleName(localized(QStringLiteral("About Negative Prompt")));
    v.infoButton->setImage(ImageAssets::named(QStringLiteral("info.circle")));
    // Template, because the owner colours this icon through its tint, down to transparent while
    // the tip is up.
    v.infoButton->setImageRenderingMode(ImageRenderingMode::Template);
    v.infoButton->setContentInsets(QMargins(2, 2, 2, 2));
    v.infoButton->setFixedSize(24, 24);
    header->addWidget(v.infoButton);
    header->addStretch(1);
    v.pinBtn = new Button(v.containerView);
    v.pinBtn->setObjectName(QStringLiteral("pinBtn"));
    v.pinBtn->setContentInsets(QMargins(4, 4, 4, 4));
    v.pinBtn->setFixedSize(32, 32);
    v.pinBtn->setToolTip(localized(QStringLiteral("Pin")));
    header->addWidget(v.pinBtn);
    column->addLayout(header);

    v.containerStackView = PromptBoxViews::textFrame(QStringLiteral("containerStackView"), v.containerView);
    column->addWidget(v.containerStackView);
    // The cast is unchecked and relies on textFrame giving its frame a QVBoxLayout; another kind
    // of layout there would break the addLayout calls below.
    auto* frame = static_cast<QVBoxLayout*>(v.containerStackView->layout());

    auto* textRow = new QHBoxLayout;
    textRow->setContentsMargins(0, 0, 0, 0);
    textRow->setSpacing(0);
    v.textView = PromptBoxViews::textView(QStringLiteral("textView"), v.containerStackView);
    v.textView->setAccessibleName(localized(QStringLiteral("Negative Prompt")));
    setLocalizedPlaceholderKey(v.textView, QStringLiteral("Things to leave out"));
    // The owner grows the view with its text up to a line limit; past that, the text scrolls
    // without a bar.
    v.textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textRow->addWidget(v.textView, 1);
    // Offered only while the field is empty: a saved negative prompt replaces nothing.
    v.myListBtn = PromptBoxViews::iconButton(QStringLiteral("myListBtn"), QStringLiteral("negativePromptList"), v.containerStackView,
                                             QStringLiteral("My List"));
    // A column of its own with a stretch below holds the button at the top right, however tall the
    // text beside it is.
    auto* listPin = new QVBoxLayout;
    listPin->setContentsMargins(0, 11, 10, 0);
    listPin->addWidget(v.myListBtn);
    listPin->addStretch(1);
    textRow->addLayout(listPin);
    frame->addLayout(textRow);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 0, 10, 8);
    bottom->setSpacing(4);
    // Kept outside actionStack, so that the tags can still be reached while the idle state hides
    // the actions.
    v.tagView = new QWidget(v.containerStackView);
    v.tagView->setObjectName(QStringLiteral("tagView"));
    auto* tagRow = new QHBoxLayout(v.tagView);
    tagRow->setContentsMargins(0, 0, 0, 0);
    tagRow->setSpacing(0);
    v.tagButton = PromptBoxViews::iconButton(QStringLiteral("tagButton"), QStringLiteral("tagKeywords"), v.tagView);
    v.tagButton->setToolTip(localized(QStringLiteral("Negative prompt tags")));
    tagRow->addWidget(v.tagButton);
    v.tagCountLabel = new Label(v.tagView);
    v.tagCountLabel->setObjectName(QStringLiteral("tagCountLabel"));
    v.tagCountLabel->setFont(Typography::font(FontFace::SemiBold, 13));
    tagRow->addWidget(v.tagCountLabel);
    bottom->addWidget(v.tagView, 0, Qt::AlignLeft);

    v.actionStack = new StackView(StackView::Axis::Horizontal, v.containerStackView);
    v.actionStack->setObjectName(QStringLiteral("actionStack"));
    v.actionStack->setSpacing(4);
    v.actionStack->setAlignment(StackView::Alignment::Center);
    v.clearTagBtn = PromptBoxViews::iconButton(QStringLiteral("clearTagBtn"), QStringLiteral("cross"), v.actionStack);
    v.clearTagBtn->setToolTip(localized(QStringLiteral("Clear tags")));
    v.actionStack->addArrangedSubview(v.clearTagBtn);
    // Takes up the spare width: the cross for the tags stays at the left, next to the tag badge,
    // while the bookmark and the cross for the text go to the right.
    auto* spacer = new QWidget(v.actionStack);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    v.actionStack->addArrangedSubview(spacer);
    v.bookmarkBtn = PromptBoxViews::iconButton(QStringLiteral("bookmarkBtn"), QStringLiteral("bookmarkOutline"), v.actionStack);
    // Original, since the owner sets images already coloured for the saved or unsaved state, and a
    // template would paint over those colours.
    v.bookmarkBtn->setImageRenderingMode(ImageRenderingMode::Original);
    v.bookmarkBtn->setToolTip(localized(QStringLiteral("Save to my list")));
    v.actionStack->addArrangedSubview(v.bookmarkBtn);
    v.clearBtn = PromptBoxViews::iconButton(QStringLiteral("clearBtn"), QStringLiteral("cross"), v.actionStack);
    v.clearBtn->setToolTip(localized(QStringLiteral("Clear")));
    v.actionStack->addArrangedSubview(v.clearBtn);
    bottom->addWidget(v.actionStack, 1);
    frame->addLayout(bottom);
    // The struct holds plain pointers and owns nothing. The widgets belong to their Qt parents and
    // go with the owner, so a copy of the struct must not outlive it.
    return v;
}

} // namespace ornivel
