/*
 * Shows a card with a text, a tick box and an Okay button over a dimmed backdrop, and stores the
 * answer in the home state. Ticking changes only a member and its picture; nothing is stored until
 * okayAction dismisses the dialog and the completion runs. The widgets are made in viewDidLoad, so
 * the two button accessors return null before it.
 */
#include "features/blocks/controls/HightResDialogViewController.h"

#include "features/blocks/controls/HighResDialogDelegate.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

HightResDialogViewController::HightResDialogViewController(HomeViewModel& home) : m_home(home)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void HightResDialogViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget* root = view();
    root->setObjectName(QStringLiteral("HightResDialogViewController"));
    // Black at alpha 140 of 255, about 55 per cent, which darkens what lies beneath without
    // covering it.
    LayerHost::of(root).backLayer().setBackgroundColor(Color(QColor(0, 0, 0, 140)));

    auto* card = new QWidget(root);
    card->setObjectName(QStringLiteral("dialogCard"));
    card->setFixedWidth(320);
    Layer& back = LayerHost::of(card).backLayer();
    back.setBackgroundColor(UIColor::surfaceContainerLow().value_or(Color()));
    back.setCornerRadius(20);

    auto* title = new Label(QStringLiteral("High resolution"), card);
    title->setFont(Typography::font(FontFace::Bold, 18));
    title->setTextColor(UIColor::onSurface().value_or(Color()));
    auto* body = new Label(QStringLiteral("High-resolution pictures are larger and take longer to generate. "
                                          "The setting is used for your next generation."),
                           card);
    body->setNumberOfLines(0);
    body->setFont(Typography::font(FontFace::Regular, 14));
    body->setTextColor(UIColor::onSurfaceVariant1().value_or(Color()));

    m_checkBox = new Button(QStringLiteral("Keep it on for this session"), card);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setImageRenderingMode(ImageRenderingMode::Template);
    m_checkBox->setTintColor(UIColor::primary().value_or(Color()));
    m_checkBox->setTitleColor(UIColor::onSurface().value_or(Color()));
    m_checkBox->setFont(Typography::font(FontFace::Medium, 14));
    m_checkBox->setContentInsets(QMargins(0, 4, 0, 4));
    // The root view is the context of this connection, so the lambda is no longer called once that
    // view is destroyed.
    QObject::connect(m_checkBox, &Button::clicked, root, [this] { checkboxAction(); });

    m_okayButton = new Button(QStringLiteral("Okay"), card);
    m_okayButton->setObjectName(QStringLiteral("okayButton"));
    m_okayButton->setBackgroundColor(UIColor::primary().value_or(Color()));
    m_okayButton->setTitleColor(UIColor::onPrimary().value_or(Color()));
    m_okayButton->setFont(Typography::font(FontFace::SemiBold, 15));
    // Half the fixed height of 44, which makes the ends of the button full half circles.
    m_okayButton->setCornerRadius(22);
    m_okayButton->setFixedHeight(44);
    QObject::connect(m_okayButton, &Button::clicked, root, [this] { okayAction(); });

    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(m_checkBox);
    // Takes up the spare width, so the tick box button keeps to its own size at the left instead
    // of filling the row.
    checkRow->addStretch();
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    column->addWidget(title);
    column->addWidget(body);
    column->addLayout(checkRow);
    column->addWidget(m_okayButton);

    auto* centre = new QVBoxLayout(root);
    centre->addStretch();
    centre->addWidget(card, 0, Qt::AlignHCenter);
    centre->addStretch();
    // Gives the box its first picture; until this call the button has none.
    updateCheckBox();
}

void HightResDialogViewController::checkboxAction()
{
    m_isChecked = !m_isChecked;
    updateCheckBox();
}

// Needs the button made in viewDidLoad, so checkboxAction must not be called before the view has
// loaded.
void HightResDialogViewController::updateCheckBox()
{
    m_checkBox->setImage(ImageAssets::named(m_isChecked ? QStringLiteral("circle.inset.filled") : QStringLiteral("circle")));
}

void HightResDialogViewController::okayAction()
{
    // The completion gets copies and a plain pointer to the home state instead of this, so it does
    // not depend on the controller still existing when it runs.
    HomeViewModel* home = &m_home;
    const bool checked = m_isChecked;
    WeakDelegate<HighResDialogDelegate> delegate = m_delegate;
    dismiss(true, [home, checked, delegate] {
        if (!delegate) return;
        // An unticked box stores false, so the next switch to on shows the notice again; a ticked
        // one stores true and toggleAction skips it.
        home->HighResActiveForSession = checked;
        home->isFirstTimeToggleUpdated = true;
    });
}

} // namespace ornivel
