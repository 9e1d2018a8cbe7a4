/*
 * Lays an upload invitation, a picture, a remove button and an edit row over each other in one
 * grid cell, and shows only those that suit the current state. setImage and setIsRemix store their
 * value and then call refreshImage and refreshEditButton, which derive all visibility from the
 * stored fields. Taps go to the delegate and leave the panel as it is; the host has to call
 * setImage to change what is shown.
 */
#include "features/blocks/image_import/ImageImportView.h"

#include "features/blocks/image_import/ImageImportDelegate.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/style/CustomDashedView.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// The button belongs to parent. An empty title leaves it with the icon alone.
Button* makeRoundButton(const QString& name, const QString& asset, const QString& title, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setImage(ImageAssets::named(asset));
    // The icons are drawn in the title's colour, so that they show in the dark theme too.
    button->setImageRenderingMode(ImageRenderingMode::Template);
    if (!title.isEmpty()) button->setTitle(title);
    // Each theme colour is optional, so each has a plain fallback for when the lookup gives
    // nothing.
    button->setTitleColor(UIColor::onSurface().value_or(Color(Qt::black)));
    button->setTintColor(UIColor::onSurface().value_or(Color(Qt::black)));
    button->setBackgroundColor(UIColor::surfaceContainerHighest().value_or(Color(Qt::lightGray)));
    button->setCornerRadius(16);
    button->setContentInsets(QMargins(10, 6, 12, 6));
    button->setImagePadding(6);
    button->setFixedHeight(32);
    return button;
}

} // namespace

ImageImportView::ImageImportView(QWidget* parent)
    : QWidget(parent)
{
    // The height is fixed at kHeight, and the layout may change only the width. A tall picture is
    // therefore scaled down inside the panel and does not stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(int(kHeight));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    m_contentView = new CustomDashedView(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_contentView->setDashColor(UIColor::outlineNonActive().value_or(Color(Qt::gray)));
    m_contentView->setDashWidth(2);
    m_contentView->setDashLength(6);
    m_contentView->setBetweenDashesSpace(3);
    m_contentView->setCornerRadius(kCornerRadius);
    outer->addWidget(m_contentView);

    // The picture fills the panel; the upload invitation, the remove button and the edit row lie
    // over it.
    auto* grid = new QGridLayout(m_contentView);
    grid->setContentsMargins(12, 12, 12, 12);
    // The picture is created before the other children of the content view. Qt stacks later
    // siblings on top, so creating it after them would cover the buttons.
    m_imageView = new ImageView(m_contentView);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    grid->addWidget(m_imageView, 0, 0);

    // This container is never hidden itself; refreshImage hides the button and the label inside it
    // one by one, because the button also depends on isNewUploadDisabled.
    auto* invite = new QWidget(m_contentView);
    auto* inviteColumn = new QVBoxLayout(invite);
    inviteColumn->setAlignment(Qt::AlignCenter);
    m_uploadBtn = makeRoundButton(QStringLiteral("uploadBtn"), QStringLiteral("uploadImage"), QStringLiteral("Upload"), invite);
    m_uploadLabel = new Label(invite);
    m_uploadLabel->setObjectName(QStringLiteral("uploadLabel"));
    m_uploadLabel->setText(QStringLiteral("Upload an image to remix"));
    m_uploadLabel->setFont(Typography::font(FontFace::Medium, 14));
    m_uploadLabel->setTextColor(UIColor::onSurfaceVariant1().value_or(Color(Qt::gray)));
    m_uploadLabel->setAlignment(Qt::AlignCenter);
    // The hint under Upload is the button's: read with it, not loose on the screen.
    m_uploadBtn->setAccessibleDescription(m_uploadLabel->text());
    Accessibility::setLabelFor(m_uploadLabel, m_uploadBtn);
    inviteColumn->addWidget(m_uploadBtn, 0, Qt::AlignHCenter);
    inviteColumn->addWidget(m_uploadLabel);
    // It shares cell (0, 0) with the picture, as do the remove button and the edit row. Only the
    // alignment keeps them apart: centre, top right and bottom centre.
    grid->addWidget(invite, 0, 0, Qt::AlignCenter);

    m_imageRemoveBtn = new CloseIconButton(m_contentView, {.icon = QStringLiteral("closeIcon"), .nameKey = QStringLiteral("Remove image")});
    m_imageRemoveBtn->setObjectName(QStringLiteral("imageRemoveBtn"));
    m_imageRemoveBtn->setBackgroundColor(UIColor::surfaceContainerHighest().value_or(Color(Qt::lightGray)));
    m_imageRemoveBtn->setCornerRadius(16);
    m_imageRemoveBtn->setContentInsets(QMargins(6, 6, 6, 6));
    grid->addWidget(m_imageRemoveBtn, 0, 0, Qt::AlignTop | Qt::AlignRight);

    // Two settings decide whether an edit button is seen. The row as a whole follows the picture,
    // while the buttons inside it follow m_isRemix, so neither refresh has to know about the
    // other.
    m_editStack = new QWidget(m_contentView);
    m_editStack->setObjectName(QStringLiteral("editStack"));
    auto* editRow = new QHBoxLayout(m_editStack);
    editRow->setContentsMargins(0, 0, 0, 0);
    m_cropBtn = makeRoundButton(QStringLiteral("cropBtn"), QStringLiteral("crop"), QStringLiteral("Crop"), m_editStack);
    m_maskBtn = makeRoundButton(QStringLiteral("maskBtn"), QStringLiteral("crop"), QStringLiteral("Mask"), m_editStack);
    editRow->addWidget(m_cropBtn);
    editRow->addWidget(m_maskBtn);
    grid->addWidget(m_editStack, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);

    // The delegate is looked up at each tap, so it can be set after construction, and a tap
    // without a host is ignored.
    connect(m_uploadBtn, &Button::clicked, this, [this] {
        if (ImageImportDelegate* host = delegate.get()) host->imageImportDidTapUpload();
    });
    // Crop and Mask send the same message. The host has to tell them apart by its own mode, and
    // only one of them is shown at a time.
    for (Button* edit : {m_cropBtn, m_maskBtn}) {
        connect(edit, &Button::clicked, this, [this] {
            if (ImageImportDelegate* host = delegate.get()) host->imageImportDidTapEdit();
        });
    }
    connect(m_imageRemoveBtn, &Button::clicked, this, [this] {
        if (ImageImportDelegate* host = delegate.get()) host->imageImportDidTapRemove();
    });
    // Both refreshes run once here so that a new panel starts out consistent: no picture, the
    // invitation showing, and the crop button chosen inside a hidden row.
    refreshImage();
    refreshEditButton();
}

void ImageImportView::setImage(const std::optional<Image>& image)
{
    m_image = image;
    refreshImage();
}

void ImageImportView::setIsRemix(std::optional<bool> isRemix)
{
    m_isRemix = isRemix;
    refreshEditButton();
}

void ImageImportView::refreshImage()
{
    // An Image that is null counts as no picture, even though image() still returns it as a set
    // value.
    const bool shown = m_image && !m_image->isNull();
    m_imageView->setImage(shown ? *m_image : Image());
    // The picture a screen reader is told of, only while there is one.
    Accessibility::setRole(m_imageView, shown ? Accessibility::Role::Image : Accessibility::Role::Automatic);
    m_imageView->setAccessibleName(shown ? localized(QStringLiteral("Source image")) : QString());
    m_imageView->setVisible(shown);
    m_editStack->setVisible(shown);
    // The two disabling flags are plain fields that are read only here. A change to one shows at
    // the next setImage, so set them before calling it.
    m_imageRemoveBtn->setVisible(shown && !isRemovedisabled);
    m_uploadLabel->setVisible(!shown);
    m_uploadBtn->setVisible(!shown && !isNewUploadDisabled);
}

void ImageImportView::refreshEditButton()
{
    // An unset mode counts as remix: nullopt and true show Crop, and false shows Mask.
    const bool remix = m_isRemix.value_or(true);
    m_maskBtn->setVisible(!remix);
    m_cropBtn->setVisible(remix);
}

} // namespace ornivel
