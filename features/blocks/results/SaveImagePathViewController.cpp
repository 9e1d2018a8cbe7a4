/*
 * Builds a sheet that asks for a folder name and hands it, with the images, to a delegate.
 * loadView creates and connects the controls, then viewDidLoad paints the check box and the
 * field's border. Tapping the box writes two settings in StandardDefaults at once, without waiting
 * for Download. Download stores the folder again if the box is ticked, then dismisses and calls
 * the delegate from the completion. Cancel only dismisses, so the delegate hears nothing and the
 * settings stay as the box last left them.
 */
#include "features/blocks/results/SaveImagePathViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/results/BulkSaveSheetStyle.h"
#include "features/blocks/results/SaveFolderName.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/base/TraitCollection.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QBoxLayout>

namespace ornivel {

SaveImagePathViewController::SaveImagePathViewController() : ViewController(QStringLiteral("SaveImagePathViewController")) {}

void SaveImagePathViewController::loadView()
{
    // makeRoot hands back the layout through its second argument; everything below is added to it.
    QVBoxLayout* layout = nullptr;
    LayerView* root = BulkSaveSheetStyle::makeRoot(QStringLiteral("saveImagePathView"), layout);

    layout->addWidget(BulkSaveSheetStyle::makeHeading(localized(QStringLiteral("Save to folder")), root));
    layout->addWidget(BulkSaveSheetStyle::makeBody(
        localized(QStringLiteral("Name the folder for these pictures, or leave it empty to save them with the others.")), root));

    m_folderNameTextField = new TextField(root);
    m_folderNameTextField->setObjectName(QStringLiteral("folderNameTextField"));
    m_folderNameTextField->setPlaceholderText(localized(QStringLiteral("Folder name")));
    m_folderNameTextField->setFont(Typography::font(FontFace::Regular, 16));
    m_folderNameTextField->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_folderNameTextField->setPlaceholderColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    // The limit applies to the text as typed, before saveFolderName trims it, so surrounding
    // spaces count towards the 100.
    m_folderNameTextField->setMaxLength(kMaximumFolderLength);
    m_folderNameTextField->setFixedHeight(48);
    m_folderNameTextField->setTextMargins(14, 0, 14, 0);
    // With the frame off and the background clear, the rounded border from ViewStyling is the
    // outline that shows; setEditingBorder gives it its colour.
    m_folderNameTextField->setFrame(false);
    m_folderNameTextField->setStyleSheet(QStringLiteral("background: transparent;"));
    ViewStyling::setRoundRadius(m_folderNameTextField, 12);
    ViewStyling::setBorderWidth(m_folderNameTextField, 1);
    layout->addWidget(m_folderNameTextField);

    auto* checkRow = new QHBoxLayout;
    checkRow->setSpacing(8);
    m_checkboxButton = new Button(root);
    m_checkboxButton->setObjectName(QStringLiteral("checkboxButton"));
    // The button has no text and the label beside it is a separate widget, so the sentence is
    // repeated here for screen readers.
    m_checkboxButton->setAccessibleName(localized(QStringLiteral("Use this folder from now on and don't ask again")));
    m_checkboxButton->setFixedSize(32, 32);
    m_checkboxButton->setContentInsets(QMargins(4, 4, 4, 4));
    m_checkboxButton->setCursor(Qt::PointingHandCursor);
    checkRow->addWidget(m_checkboxButton);
    auto* checkText = BulkSaveSheetStyle::makeBody(localized(QStringLiteral("Use this folder from now on and don't ask again")), root);
    checkText->setObjectName(QStringLiteral("checkboxLabel"));
    checkRow->addWidget(checkText, 1);
    layout->addLayout(checkRow);
    // The stretch takes up spare height and so keeps the two buttons at the bottom.
    layout->addStretch(1);

    m_downloadButton = BulkSaveSheetStyle::makePrimaryButton(localized(QStringLiteral("Download")), root);
    m_downloadButton->setObjectName(QStringLiteral("downloadButton"));
    layout->addWidget(m_downloadButton);
    m_cancelButton = BulkSaveSheetStyle::makeTextButton(localized(QStringLiteral("Cancel")), root);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(m_cancelButton);

    connect(m_checkboxButton, &Button::clicked, this, [this] { checkBoxAction(); });
    connect(m_downloadButton, &Button::clicked, this, [this] { downloadButtonAction(); });
    connect(m_cancelButton, &Button::clicked, this, [this] { didTapCancelButton(); });

    setView(root);
}

// In these four accessors view() is called for its side effect, loading the view, and the comma
// operator drops its result; before that the pointers are null.
TextField* SaveImagePathViewController::folderNameTextField() { return view(), m_folderNameTextField.data(); }
Button* SaveImagePathViewController::checkboxButton() { return view(), m_checkboxButton.data(); }
Button* SaveImagePathViewController::downloadButton() { return view(), m_downloadButton.data(); }
Button* SaveImagePathViewController::cancelButton() { return view(), m_cancelButton.data(); }

void SaveImagePathViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
}

void SaveImagePathViewController::applyCheckboxImages()
{
    // The idle box keeps its own colours once tinted, so it is tinted again for each appearance;
    // the checked one is drawn as it comes.
    const UserInterfaceStyle style = traitCollection().userInterfaceStyle;
    m_checkboxButton->setImage(ControlStyle::tintedAsset(QStringLiteral("checkIdle"), UIColor::onSurfaceVariant1(), style));
    m_checkboxButton->setImage(ImageAssets::named(QStringLiteral("checkSelected")), ControlState::Selected);
}

void SaveImagePathViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    ViewController::traitCollectionDidChange(previous);
    // The traits may change before loadView has made the button; setupViews then tints it later,
    // with the style current at that time.
    if (m_checkboxButton) applyCheckboxImages();
}

void SaveImagePathViewController::setupViews()
{
    applyCheckboxImages();
    setEditingBorder(false);
    connect(m_folderNameTextField, &TextField::editingDidBegin, this, [this] { setEditingBorder(true); });
    connect(m_folderNameTextField, &TextField::editingDidEnd, this, [this] { setEditingBorder(false); });
}

void SaveImagePathViewController::setEditingBorder(bool editing)
{
    ViewStyling::setBorderColor(m_folderNameTextField, editing ? UIColor::outlineActive() : UIColor::outlineNonActive());
}

void SaveImagePathViewController::storeDefaultFolder()
{
    // Blank text is stored as no folder, not as an empty one: " Trips " becomes "Trips", while "
    // " becomes nullopt.
    StandardDefaults::shared().setDefaultSaveImagePath(saveFolderName(m_folderNameTextField->text()));
}

void SaveImagePathViewController::checkBoxAction()
{
    // The selected state is still the one from before the tap, so it is inverted here. Ticking
    // stores "do not ask" with the folder; unticking stores "ask" and clears the folder, so no
    // default outlives the choice.
    const bool checked = !m_checkboxButton->isSelected();
    m_checkboxButton->setSelected(checked);
    StandardDefaults& defaults = StandardDefaults::shared();
    defaults.setAskWhenDownloading(!checked);
    if (checked) storeDefaultFolder();
    else defaults.setDefaultSaveImagePath(std::nullopt);
}

void SaveImagePathViewController::downloadButtonAction()
{
    // The default is the folder typed last, not the one typed when the box was ticked.
    if (m_checkboxButton->isSelected()) storeDefaultFolder();
    // The delegate gets the text untrimmed; only the stored default goes through saveFolderName.
    const QString folder = m_folderNameTextField->text();
    // The completion holds its own copies of the weak delegate, the text and the images, so it
    // needs nothing from the controller once the sheet has gone. The delegate is tested at that
    // point because its owner may have gone too.
    dismiss(true, [delegate = delegate, folder, images = images] {
        if (delegate) delegate->didSelectSavePath(folder, images);
    });
}

void SaveImagePathViewController::didTapCancelButton() { dismiss(true); }

} // namespace ornivel
