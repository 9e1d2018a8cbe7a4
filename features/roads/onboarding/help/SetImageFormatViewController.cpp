/*
 * Offers two rows, JPG and PNG, and marks the stored one. loadView builds the rows, then
 * viewDidLoad wires their taps and shows the saved choice. A tap goes through didTapOption to
 * selectJPG or selectPNG, which moves the mark, writes StandardDefaults and calls tellDelegate.
 * The stored value links these steps: it sets the marks on opening and is read back for the
 * delegate.
 */
#include "features/roads/onboarding/help/SetImageFormatViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/roads/onboarding/help/HelpSheetStyle.h"
#include "features/roads/onboarding/help/ImageSettingView.h"
#include "features/roads/onboarding/help/PresenterLookup.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/input/GestureRecognizer.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

SetImageFormatViewController::SetImageFormatViewController() : ViewController(QStringLiteral("SetImageFormatViewController")) {}

void SetImageFormatViewController::loadView()
{
    QBoxLayout* column = nullptr;
    QWidget* root = HelpSheetStyle::makeRoot(&column);
    auto* title = new Label(localized(QStringLiteral("Image format")), root);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::Bold, 20));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    column->addWidget(title);
    QBoxLayout* rows = nullptr;
    QWidget* formats = ImageSettingView::addGroup(column, root, title->text(), &rows);
    m_jpgImageSettingView = ImageSettingView::addRow(rows, formats, QStringLiteral("jpgImageSettingView"));
    m_pngImageSettingView = ImageSettingView::addRow(rows, formats, QStringLiteral("pngImageSettingView"));
    column->addStretch(1);
    setView(root);
}

void SetImageFormatViewController::viewDidLoad()
{
    setupViews();
}

void SetImageFormatViewController::setupViews()
{
    addTapGestures();
    showSavedFormat();
}

void SetImageFormatViewController::addTapGestures()
{
    ImageSettingView::setupFormatRows(m_jpgImageSettingView, m_pngImageSettingView,
                                      [this](GestureRecognizer& recognizer) { didTapOption(&recognizer); });
}

void SetImageFormatViewController::showSavedFormat()
{
    // The stored format is optional, and an empty optional differs from both values, so with
    // nothing saved both marks are hidden. With png stored, the first comparison is false and
    // shows the PNG mark, while the second is true and hides the JPG one.
    const std::optional<ImageSaveFormat> stored = StandardDefaults::shared().saveImageFormat();
    m_pngImageSettingView->trailingImageView()->setHidden(stored != ImageSaveFormat::png);
    m_jpgImageSettingView->trailingImageView()->setHidden(stored != ImageSaveFormat::jpg);
}

void SetImageFormatViewController::didTapOption(GestureRecognizer* recognizer)
{
    // A null recognizer and one without a view end the same way: a log entry, with the marks and
    // the stored format left as they were.
    QWidget* view = recognizer ? recognizer->view() : nullptr;
    if (!view) {
        Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("view not available"));
        return;
    }
    if (view == m_jpgImageSettingView) selectJPG();
    else if (view == m_pngImageSettingView) selectPNG();
    else Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("unrecognized view"));
}

void SetImageFormatViewController::selectJPG()
{
    m_jpgImageSettingView->trailingImageView()->setHidden(false);
    m_pngImageSettingView->trailingImageView()->setHidden(true);
    // Stored before tellDelegate, which reads the format back from the defaults and would
    // otherwise report the previous one.
    StandardDefaults::shared().setSaveImageFormat(ImageSaveFormat::jpg);
    tellDelegate();
}

void SetImageFormatViewController::selectPNG()
{
    m_jpgImageSettingView->trailingImageView()->setHidden(true);
    m_pngImageSettingView->trailingImageView()->setHidden(false);
    StandardDefaults::shared().setSaveImageFormat(ImageSaveFormat::png);
    tellDelegate();
}

void SetImageFormatViewController::tellDelegate()
{
    SetImageFormatDelegate* target = m_delegate.get();
    // Looked up at each report and not kept. With neither a delegate nor an adopting presenter the
    // choice is still stored, and nobody is told.
    if (!target) target = findPresenterAdopting<SetImageFormatDelegate>(presentingViewController());
    if (target) target->didUpdateImageFormat(StandardDefaults::shared().saveImageFormat());
}

} // namespace ornivel
