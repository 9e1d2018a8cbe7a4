/*
 * Shows the stored save format and download choice, and writes each change back to
 * StandardDefaults at once. loadView builds the widgets and connects the switch; setupViews then
 * prepares the format rows and puts the stored values in. A tap on a format row goes through
 * didTapOption, which moves the tick with select and stores the format. There is no separate save
 * step, so closing the sheet only dismisses it.
 */
#include "features/roads/onboarding/help/ImageSettingsViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/roads/onboarding/help/HelpSheetStyle.h"
#include "features/roads/onboarding/help/ImageSettingView.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/input/GestureRecognizer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/Switch.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

namespace {

// Gives back a label that is in no layout yet, so the caller can both place it and tie it to the
// control it describes.
Label* sectionLabel(const QString& key, QWidget* parent)
{
    auto* label = new Label(localized(key), parent);
    label->setFont(Typography::font(FontFace::SemiBold, 14));
    label->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    return label;
}

} // namespace

ImageSettingsViewController::ImageSettingsViewController() : BaseViewController(QStringLiteral("ImageSettingsViewController")) {}

void ImageSettingsViewController::loadView()
{
    QBoxLayout* column = nullptr;
    QWidget* root = HelpSheetStyle::makeRoot(&column);
    m_cancelButton = HelpSheetStyle::addHeader(column, root, QStringLiteral("Image Settings"), QStringLiteral("cancelButton"));
    connect(m_cancelButton, &Button::clicked, this, &ImageSettingsViewController::didTapCancelButton);

    Label* formatTitle = sectionLabel(QStringLiteral("Save format"), root);
    column->addWidget(formatTitle);
    QBoxLayout* rows = nullptr;
    // The group takes its accessible name from the heading's text, which is already localized, so
    // what is read out matches what is seen.
    QWidget* formats = ImageSettingView::addGroup(column, root, formatTitle->text(), &rows);
    Accessibility::setLabelFor(formatTitle, formats);
    // Rows go into the group's inner column with the group as parent; adding them to the outer
    // column would take them out of the named group.
    m_jpgImageSettingView = ImageSettingView::addRow(rows, formats, QStringLiteral("jpgImageSettingView"));
    m_pngImageSettingView = ImageSettingView::addRow(rows, formats, QStringLiteral("pngImageSettingView"));
    column->addSpacing(12);

    Label* downloadsTitle = sectionLabel(QStringLiteral("Downloads"), root);
    column->addWidget(downloadsTitle);
    auto* askCard = new LayerView(root);
    askCard->setObjectName(QStringLiteral("askWhenDownloadingView"));
    askCard->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    askCard->layer().setCornerRadius(20);
    auto* askTitle = new Label(localized(QStringLiteral("Ask when downloading")), askCard);
    askTitle->setFont(Typography::font(FontFace::SemiBold, 16));
    askTitle->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    auto* askNote = new Label(localized(QStringLiteral("Choose a folder each time you save")), askCard);
    askNote->setFont(Typography::font(FontFace::Regular, 13));
    askNote->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_askWhenDownloadingSwitch = new Switch(askCard);
    m_askWhenDownloadingSwitch->setObjectName(QStringLiteral("askWhenDownloadingSwitch"));
    m_askWhenDownloadingSwitch->setAccessibleName(askTitle->text());
    // The card's texts and the section's heading are the switch's, read with it.
    m_askWhenDownloadingSwitch->setAccessibleDescription(askNote->text());
    // Three labels point to the one switch, so the section heading, the title and the note are all
    // tied to the control they explain.
    for (Label* said : {downloadsTitle, askTitle, askNote}) Accessibility::setLabelFor(said, m_askWhenDownloadingSwitch);
    m_askWhenDownloadingSwitch->setOnTintColor(UIColor::orNeutral(UIColor::primary()));
    connect(m_askWhenDownloadingSwitch, &Switch::valueChanged, this, &ImageSettingsViewController::askWhenDownloadingAction);
    auto* askTexts = new QVBoxLayout;
    askTexts->setSpacing(2);
    askTexts->addWidget(askTitle);
    askTexts->addWidget(askNote);
    auto* askRow = new QHBoxLayout(askCard);
    askRow->setContentsMargins(16, 12, 16, 12);
    askRow->addLayout(askTexts, 1);
    askRow->addWidget(m_askWhenDownloadingSwitch);
    column->addWidget(askCard);
    column->addStretch(1);
    setView(root);
}

void ImageSettingsViewController::viewDidLoad()
{
    setupViews();
}

void ImageSettingsViewController::setupViews()
{
    // The recognizers must come first: setting up the rows hides the JPG tick outright, so with
    // the two calls swapped a stored JPG choice would lose its tick.
    addTapGestures();
    showSavedFormat();
    m_askWhenDownloadingSwitch->setOn(StandardDefaults::shared().askWhenDownloading());
}

void ImageSettingsViewController::addTapGestures()
{
    ImageSettingView::setupFormatRows(m_jpgImageSettingView, m_pngImageSettingView,
                                      [this](GestureRecognizer& recognizer) { didTapOption(recognizer); });
}

// Marks only the stored row and does not clear the other, so it relies on both rows being
// unselected, as they are when new. To move an existing choice, use select.
void ImageSettingsViewController::showSavedFormat()
{
    // An empty optional equals neither format, so with nothing stored chosen is null and both
    // ticks stay hidden until the first tap.
    const std::optional<ImageSaveFormat> stored = StandardDefaults::shared().saveImageFormat();
    ImageSettingView* chosen = stored == ImageSaveFormat::png   ? m_pngImageSettingView.data()
                               : stored == ImageSaveFormat::jpg ? m_jpgImageSettingView.data()
                                                                : nullptr;
    if (!chosen) return;
    chosen->setIsSelected(true);
    chosen->updateSelectionState();
    chosen->trailingImageView()->setHidden(false);
}

// Keeps one row ticked at a time. The two arguments must be different rows: with the same row for
// both, the second half would undo the first. It changes only the display; storing the format is
// left to the caller.
void ImageSettingsViewController::select(ImageSettingView* chosen, ImageSettingView* other)
{
    chosen->setIsSelected(true);
    chosen->updateSelectionState();
    other->setIsSelected(false);
    other->updateSelectionState();
}

// Tapping PNG while JPG is ticked selects PNG, clears JPG and stores png. Tapping the ticked row
// again stores the same format and leaves the tick, so a choice can be changed here but not taken
// back.
void ImageSettingsViewController::didTapOption(GestureRecognizer& recognizer)
{
    QWidget* view = recognizer.view();
    if (!view) return;
    if (view == m_jpgImageSettingView) {
        select(m_jpgImageSettingView, m_pngImageSettingView);
        StandardDefaults::shared().setSaveImageFormat(ImageSaveFormat::jpg);
    } else if (view == m_pngImageSettingView) {
        select(m_pngImageSettingView, m_jpgImageSettingView);
        StandardDefaults::shared().setSaveImageFormat(ImageSaveFormat::png);
    } else {
        Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("unrecognized view"));
    }
}

// Receives the switch's new value through the connection made in loadView and stores it as it is.
void ImageSettingsViewController::askWhenDownloadingAction(bool on)
{
    StandardDefaults::shared().setAskWhenDownloading(on);
}

void ImageSettingsViewController::didTapCancelButton()
{
    dismiss(true);
}

} // namespace ornivel
