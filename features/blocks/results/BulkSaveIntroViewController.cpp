/*
 * Builds the sheet that explains bulk saving and reports its confirmation. Icon, heading and text
 * are stacked in one column, and a stretch below them pushes the single button to the bottom. A
 * click on that button closes the sheet first and informs the delegate from the completion of the
 * dismissal, so that whatever the delegate presents next does not compete with this sheet.
 */
#include "features/blocks/results/BulkSaveIntroViewController.h"

#include "features/blocks/results/BulkSaveSheetStyle.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

BulkSaveIntroViewController::BulkSaveIntroViewController() : ViewController(QStringLiteral("BulkSaveIntroViewController")) {}

void BulkSaveIntroViewController::loadView()
{
    // An out parameter: makeRoot replaces the null with the column it creates inside the root.
    QVBoxLayout* layout = nullptr;
    LayerView* root = BulkSaveSheetStyle::makeRoot(QStringLiteral("bulkSaveIntroView"), layout);

    m_infoIcon = new ImageView(ImageAssets::named(QStringLiteral("bulkSaveInfo")), root);
    m_infoIcon->setObjectName(QStringLiteral("infoIcon"));
    m_infoIcon->setFixedSize(40, 40);
    m_infoIcon->setRenderingMode(ImageRenderingMode::Template);
    m_infoIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    layout->addWidget(m_infoIcon, 0, Qt::AlignLeft);

    layout->addWidget(BulkSaveSheetStyle::makeHeading(localized(QStringLiteral("Save many pictures at once")), root));
    auto* body = BulkSaveSheetStyle::makeBody(
        localized(QStringLiteral("Right-click the save button to save the selected picture, the collection on show "
                                 "or every collection in one go, into a folder of your choice.")),
        root);
    body->setObjectName(QStringLiteral("introBodyLabel"));
    layout->addWidget(body);
    layout->addStretch(1);

    m_gotItButton = BulkSaveSheetStyle::makePrimaryButton(localized(QStringLiteral("Got it")), root);
    m_gotItButton->setObjectName(QStringLiteral("gotItButton"));
    m_gotItButton->setDefault(true);
    layout->addWidget(m_gotItButton);
    connect(m_gotItButton, &Button::clicked, this, [this] { gotItAction(); });

    setView(root);
}

// The comma operator runs view() first, which loads the view if needed; without it the pointer
// would still be null before the first load.
ImageView* BulkSaveIntroViewController::infoIcon() { return view(), m_infoIcon.data(); }
Button* BulkSaveIntroViewController::gotItButton() { return view(), m_gotItButton.data(); }

void BulkSaveIntroViewController::gotItAction()
{
    // The lambda holds its own copy of the weak delegate instead of this, so it does not need the
    // controller to be alive when it runs. A delegate that has gone by then is skipped.
    dismiss(true, [delegate = delegate] {
        if (delegate) delegate->bulkSaveIntroDidFinish();
    });
}

} // namespace ornivel
