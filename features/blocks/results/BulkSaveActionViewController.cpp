/*
 * Builds the bulk-save sheet, which offers three ways to save, a cancel button and a control for
 * the image format. loadView creates the views, and viewDidLoad then fits them to collectionCount
 * and the stored format, so collectionCount has to be set before the view loads. A save button
 * closes the sheet first and passes its choice to the delegate afterwards. The format control
 * opens a picker on top of the sheet, and didUpdateImageFormat brings the label up to date.
 */
#include "features/blocks/results/BulkSaveActionViewController.h"

#include "data/config/StandardDefaults.h"
#include "platform/core/Diagnostics.h"
#include "features/blocks/results/BulkSaveSheetStyle.h"
#include "platform/kit/focus/ArrowFocus.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QBoxLayout>

namespace ornivel {

namespace {
// Opacity of the button for saving all collections while it is disabled.
constexpr double kInactiveAlpha = 0.38;
constexpr double kFormatPickerCornerRadius = 20;
}

BulkSaveActionViewController::BulkSaveActionViewController() : ViewController(QStringLiteral("BulkSaveActionViewController")) {}

// Builds the whole tree under root and hands it over with setView at the end. The member pointers
// set on the way are what setupViews and the accessors below rely on.
void BulkSaveActionViewController::loadView()
{
    QVBoxLayout* layout = nullptr;
    LayerView* root = BulkSaveSheetStyle::makeRoot(QStringLiteral("bulkSaveActionView"), layout);
    // Its ways to save are a list of actions, as an action sheet's: the arrows go between them.
    ArrowFocus::markList(root);

    auto* headingRow = new QHBoxLayout;
    // The stretch of 1 gives the heading all spare width, which pushes the format control to the
    // far end of the row.
    headingRow->addWidget(BulkSaveSheetStyle::makeHeading(localized(QStringLiteral("Save")), root), 1);

    // The format control: the stored format and a chevron, tapped as one.
    auto* dropdown = new LayerView(root);
    dropdown->setObjectName(QStringLiteral("selectImageFormatDropdown"));
    dropdown->layer().setCornerRadius(16);
    dropdown->layer().setBorderWidth(1);
    dropdown->layer().setBorderColor(UIColor::orNeutral(UIColor::outlineNonActive()));
    dropdown->setCursor(Qt::PointingHandCursor);
    // Twice the corner radius of 16, so the ends of the control are half circles; change the two
    // together.
    dropdown->setFixedHeight(32);
    auto* dropdownRow = new QHBoxLayout(dropdown);
    dropdownRow->setContentsMargins(12, 0, 8, 0);
    dropdownRow->setSpacing(4);
    // JPG is only the starting text. updateImageFormatLabel writes the stored format over it, and
    // it stays when no format is stored, because showFormat then leaves the label as it is.
    m_imageFormatLabel = new Label(localized(QStringLiteral("JPG")), dropdown);
    m_imageFormatLabel->setObjectName(QStringLiteral("imageFormatLabel"));
    m_imageFormatLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_imageFormatLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    dropdownRow->addWidget(m_imageFormatLabel);
    auto* chevron = new ImageView(ImageAssets::named(QStringLiteral("chevron.down.custom")), dropdown);
    chevron->setFixedSize(16, 16);
    // Template rendering draws the icon in the tint colour set next, so the chevron matches the
    // label beside it.
    chevron->setRenderingMode(ImageRenderingMode::Template);
    chevron->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    dropdownRow->addWidget(chevron);
    m_selectImageFormatDropdown = dropdown;
    headingRow->addWidget(dropdown, 0, Qt::AlignVCenter);
    layout->addLayout(headingRow);
    layout->addSpacing(8);

    m_downloadImageButton = BulkSaveSheetStyle::makePrimaryButton(localized(QStringLiteral("Save selected image")), root);
    m_downloadImageButton->setObjectName(QStringLiteral("downloadImageButton"));
    layout->addWidget(m_downloadImageButton);
    m_downloadCollectionButton = BulkSaveSheetStyle::makeSecondaryButton(localized(QStringLiteral("Save this collection")), root);
    m_downloadCollectionButton->setObjectName(QStringLiteral("downloadCollectionButton"));
    layout->addWidget(m_downloadCollectionButton);
    m_downloadAllButton = BulkSaveSheetStyle::makeSecondaryButton(localized(QStringLiteral("Save all collections")), root);
    m_downloadAllButton->setObjectName(QStringLiteral("downloadAllButton"));
    layout->addWidget(m_downloadAllButton);
    // Takes up the spare height, keeping the save buttons at the top and Cancel at the bottom of
    // the sheet.
    layout->addStretch(1);
    m_cancelButton = BulkSaveSheetStyle::makeTextButton(localized(QStringLiteral("Cancel")), root);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(m_cancelButton);

    // Passing this as the context object ties each connection to the controller, so no click
    // reaches the lambda once the controller is destroyed.
    connect(m_downloadImageButton, &Button::clicked, this, [this] { singleAction(); });
    connect(m_downloadCollectionButton, &Button::clicked, this, [this] { collectionAction(); });
    connect(m_downloadAllButton, &Button::clicked, this, [this] { allAction(); });
    connect(m_cancelButton, &Button::clicked, this, [this] { didTapCancelButton(); });

    setView(root);
}

// In this and the following accessors the comma operator calls view() first, only for its effect:
// it makes sure the view has been loaded. Read without it, the pointer would still be null before
// loadView has run.
Button* BulkSaveActionViewController::downloadImageButton() { return view(), m_downloadImageButton.data(); }
Button* BulkSaveActionViewController::downloadCollectionButton() { return view(), m_downloadCollectionButton.data(); }
Button* BulkSaveActionViewController::downloadAllButton() { return view(), m_downloadAllButton.data(); }
QWidget* BulkSaveActionViewController::selectImageFormatDropdown() { return view(), m_selectImageFormatDropdown.data(); }
Label* BulkSaveActionViewController::imageFormatLabel() { return view(), m_imageFormatLabel.data(); }

void BulkSaveActionViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
}

// Runs once per loaded view, after loadView has set the pointers used here.
void BulkSaveActionViewController::setupViews()
{
    auto* tap = new TapGestureRecognizer(m_selectImageFormatDropdown);
    tap->addAction([this](GestureRecognizer& sender) { didTapOption(&sender); });
    // With one collection, saving all would be the same as saving this one, so the button is
    // enabled from two upwards. The count is read only here; changing collectionCount later does
    // not reach the button.
    const bool all = collectionCount > 1;
    m_downloadAllButton->setEnabled(all);
    ViewAlpha::setAlpha(m_downloadAllButton, all ? 1.0 : kInactiveAlpha);
    updateImageFormatLabel();
}

// Changes the text only for the two known formats. With none, the label keeps what it showed
// before.
void BulkSaveActionViewController::showFormat(std::optional<ImageSaveFormat> format)
{
    Label* label = imageFormatLabel();
    if (format == ImageSaveFormat::png) label->setText(localized(QStringLiteral("PNG")));
    else if (format == ImageSaveFormat::jpg) label->setText(localized(QStringLiteral("JPG")));
}

void BulkSaveActionViewController::updateImageFormatLabel()
{
    showFormat(StandardDefaults::shared().saveImageFormat());
}

// Shows the format it is given instead of reading the defaults again, so the label does not depend
// on when the choice is stored.
void BulkSaveActionViewController::didUpdateImageFormat(std::optional<ImageSaveFormat> format)
{
    showFormat(format);
}

// Opens the picker only for a tap on the format control. A missing sender and a sender without a
// view are treated alike, and both they and a tap from another view are logged and otherwise
// ignored.
void BulkSaveActionViewController::didTapOption(const GestureRecognizer* sender)
{
    const QWidget* tapped = sender ? sender->view() : nullptr;
    if (!tapped) Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("view not available"));
    else if (tapped != m_selectImageFormatDropdown) Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("unrecognized view"));
    else showImageFormatPicker();
}

void BulkSaveActionViewController::showImageFormatPicker()
{
    const QString help = QStringLiteral("Help");
    const QString identifier = QStringLiteral("SetImageFormatViewController");
    auto picker = Storyboard(help).instantiate(identifier);
    if (!picker) return; // the storyboard has logged it
    // Chosen before the sheet controller is asked for, since that controller belongs to the sheet
    // style. If there is none, the picker is still presented, just without the settings below.
    picker->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (SheetPresentationController* sheet = picker->sheetPresentationController()) {
        sheet->setDetents({SheetDetent::medium()});
        sheet->setPrefersGrabberVisible(true);
        sheet->setPreferredCornerRadius(kFormatPickerCornerRadius);
    }
    present(picker, true);
}

// The shared end of the three save actions; choice is the delegate method to call. It is called
// from the dismissal's completion, so whatever the delegate presents next does not meet a sheet
// that is still open.
void BulkSaveActionViewController::finish(void (BulkSaveActionDelegate::*choice)())
{
    // The closure keeps its own copy of the delegate handle and does not capture this, so it does
    // not need the controller once the sheet has gone. If the delegate itself has gone, the choice
    // is dropped.
    dismiss(true, [delegate = delegate, choice] {
        if (BulkSaveActionDelegate* target = delegate.get()) (target->*choice)();
    });
}

void BulkSaveActionViewController::singleAction() { finish(&BulkSaveActionDelegate::saveSelectedImage); }
void BulkSaveActionViewController::collectionAction() { finish(&BulkSaveActionDelegate::saveVisibleCollection); }
void BulkSaveActionViewController::allAction() { finish(&BulkSaveActionDelegate::saveAllCollections); }
// Closes the sheet without telling the delegate, so cancelling saves nothing.
void BulkSaveActionViewController::didTapCancelButton() { dismiss(true); }

} // namespace ornivel
