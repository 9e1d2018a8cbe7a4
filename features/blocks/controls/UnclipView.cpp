/*
 * Lets the user add, change or remove one reference picture, and switches between an empty area
 * and a filled one to match. The image field is the source of truth: pickers, the remove button
 * and disabling write it, then reloadImage() queues the redraw that picks the area and sets the
 * updated flag. The delegate is told at once of a picked or removed picture, before that redraw.
 * Pictures come from the photo lab, or from a replacement picker installed for all views. Pin and
 * tip state stay in the header row.
 */
#include "features/blocks/controls/UnclipView.h"

#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/controls/UnclipViewDelegate.h"
#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/controls/ControlStyle.h"
#include "ui/controls/FeatureNotAvailableLabelView.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <utility>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// One picker is shared by the whole process. As a function-local static it is built on first use,
// so it does not depend on the initialization order of other files.
UnclipView::PhotoPicker& pickerSlot()
{
    static UnclipView::PhotoPicker picker;
    return picker;
}

Label* makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(Typography::font(FontFace::Medium, 13));
    label->setTextColor(UIColor::onSurfaceVariant1().value_or(Color()));
    return label;
}

} // namespace

void UnclipView::setPhotoPicker(PhotoPicker picker)
{
    // An empty function restores the default, because openPhotoPicker() falls back to the photo
    // lab when the slot is empty.
    pickerSlot() = std::move(picker);
}

UnclipView::PhotoPicker UnclipView::photoPicker() { return pickerSlot(); }

// The empty and filled areas are both children of the interactive view, so one call in
// updateEnabledState() dims and blocks them together, while the header and the note stay outside
// it.
UnclipView::UnclipView(QWidget* parent)
    : QWidget(parent)
    , m_header(new SettingHeaderView(QStringLiteral("Add Image"), QStringLiteral("AddImage"), this))
    , m_interactiveView(new QWidget(this))
    , m_inActiveView(new QWidget(m_interactiveView))
    , m_plusIcon(new ImageView(ImageAssets::named(QStringLiteral("plusIcon")), m_inActiveView))
    , m_activeView(new QWidget(m_interactiveView))
    , m_imageView(new ImageView(m_activeView))
    , m_changeView(new QWidget(m_activeView))
    , m_removeImageBtn(new Button(m_activeView))
    , m_notAvailableView(new FeatureNotAvailableLabelView(this))
{
    setObjectName(QStringLiteral("UnclipView"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_interactiveView->setObjectName(QStringLiteral("interactiveView"));
    m_inActiveView->setObjectName(QStringLiteral("inActiveView"));
    m_activeView->setObjectName(QStringLiteral("activeView"));
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_changeView->setObjectName(QStringLiteral("changeView"));
    m_removeImageBtn->setObjectName(QStringLiteral("removeImageBtn"));
    m_removeImageBtn->setAccessibleName(QStringLiteral("Remove image"));
    m_notAvailableView->setObjectName(QStringLiteral("notAvailableView"));

    for (QWidget* box : {m_inActiveView, m_activeView}) {
        Layer& back = LayerHost::of(box).backLayer();
        back.setBackgroundColor(UIColor::surfaceContainerLow().value_or(Color()));
        back.setCornerRadius(12);
        back.setBorderWidth(1);
        back.setBorderColor(UIColor::outlineNonActive().value_or(Color()));
        // Both areas have the same height, so switching from one to the other does not move the
        // rest of the form.
        box->setFixedHeight(72);
    }
    m_plusIcon->setFixedSize(24, 24);
    auto* empty = new QHBoxLayout(m_inActiveView);
    empty->setContentsMargins(16, 0, 16, 0);
    empty->setSpacing(10);
    empty->addWidget(m_plusIcon);
    empty->addWidget(makeLabel(QStringLiteral("Add a picture to guide the result"), m_inActiveView), 1);

    // The picture fills the box between the margins: 72 less 8 above and 8 below is 56.
    m_imageView->setFixedSize(56, 56);
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(8);
    auto* changeRow = new QHBoxLayout(m_changeView);
    changeRow->setContentsMargins(0, 0, 0, 0);
    changeRow->addWidget(makeLabel(QStringLiteral("Change image"), m_changeView));
    m_removeImageBtn->setImage(ImageAssets::named(QStringLiteral("trashIcon")));
    m_removeImageBtn->setImageRenderingMode(ImageRenderingMode::Template);
    m_removeImageBtn->setTintColor(UIColor::onSurfaceVariant1().value_or(Color()));
    m_removeImageBtn->setFixedSize(36, 36);
    auto* picture = new QHBoxLayout(m_activeView);
    picture->setContentsMargins(8, 8, 12, 8);
    picture->setSpacing(12);
    picture->addWidget(m_imageView);
    picture->addWidget(m_changeView, 1);
    picture->addWidget(m_removeImageBtn);

    // Both areas sit in one column and the show functions keep just one of them visible; a hidden
    // widget takes no room in the layout.
    auto* states = new QVBoxLayout(m_interactiveView);
    states->setContentsMargins(0, 0, 0, 0);
    states->addWidget(m_inActiveView);
    states->addWidget(m_activeView);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(m_header);
    column->addWidget(m_interactiveView);
    column->addWidget(m_notAvailableView);

    // The order matters: the first call finishes the views, the second picks the empty area, and
    // the third may hide the use of it according to isEnabled.
    setupViews();
    showEmptyState();
    updateEnabledState();
}

void UnclipView::setupViews()
{
    m_notAvailableView->setTitleText(QStringLiteral("This feature is only supported with the v4.1 model."));
    m_plusIcon->setRenderingMode(ImageRenderingMode::Template);
    m_plusIcon->setTintColor(UIColor::onSurfaceVariant1().value_or(Color()));
    // Both areas are controls: a click, Tab then Space or Return, and a screen reader's press.
    for (QWidget* area : {m_changeView, m_inActiveView}) {
        area->setCursor(Qt::PointingHandCursor);
        (new TapGestureRecognizer(area))->addAction([this](GestureRecognizer&) {
            // The flag is read at the time of the tap, so the recognizers need not be added or
            // removed when the model changes.
            if (isEnabled) openPhotoPicker();
        });
    }
    connect(m_removeImageBtn, &Button::clicked, this, &UnclipView::removeImage);
    connect(m_header, &SettingHeaderView::pinChanged, this, [this](bool pinned) {
        if (UnclipViewDelegate* delegate = m_delegate.get()) delegate->unclipPinDidChange(pinned);
    });
}

void UnclipView::setDelegate(UnclipViewDelegate* delegate)
{
    m_delegate.reset(delegate);
    // The delegate doubles as the host of the header's tip, so both references have to change
    // together.
    m_header->setHost(delegate);
}

void UnclipView::setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_header->setHomeViewModel(std::move(home)); }
void UnclipView::setShowingFromTTIBaseViewModel(bool fromInput) { m_header->showingFromTTIBaseViewModel = fromInput; }
void UnclipView::setupInfoButton() { m_header->setupInfoButton(); }
bool UnclipView::isPinned() const { return m_header->isPinned(); }
void UnclipView::setPinHidden(bool hidden) { m_header->setPinHidden(hidden); }

void UnclipView::reloadImage()
{
    // The redraw is queued twice, here and again in updateImageState(), so callers must not expect
    // the areas or isUpdated() to have changed on return.
    MainQueue::async(this, [this] { updateImageState(); });
}

void UnclipView::updateImageState()
{
    MainQueue::async(this, [this] {
        // The image is read when the queued work runs, not when it was requested. If a removal is
        // followed by a new pick before then, both redraws find the new picture and the empty area
        // is not shown in between.
        if (image.isNull()) showEmptyState();
        else showSelectedImage();
    });
}

void UnclipView::showSelectedImage()
{
    m_imageView->setImage(image);
    m_inActiveView->hide();
    m_activeView->show();
    // The title over the area is the control on show's: the one that changes the picture.
    Accessibility::setLabelFor(m_header->titleText(), m_changeView);
    // The flag follows the area on show, so it trails the image field until the queued redraw has
    // run.
    m_isUpdated = true;
    // Picked from "Add Image" by keys: the keys go on with the control that took its place.
    if (std::exchange(m_pickedFromAdd, false) && m_changeView->isVisible()) m_changeView->setFocus(Qt::OtherFocusReason);
}

void UnclipView::showEmptyState()
{
    // The view's own copy is cleared as well, so the old picture is not kept in the hidden area.
    m_imageView->setImage(Image());
    m_inActiveView->show();
    m_activeView->hide();
    Accessibility::setLabelFor(m_header->titleText(), m_inActiveView);
    m_isUpdated = false;
}

void UnclipView::updateEnabledState()
{
    ControlStyle::setUserInteractionEnabled(m_interactiveView, isEnabled);
    ViewAlpha::setAlpha(m_interactiveView, isEnabled ? 1.0 : 0.5);
    m_notAvailableView->setVisible(!isEnabled);
    if (!isEnabled) {
        // The model cannot use it: the picture goes, and the host is not told.
        image = Image();
        reloadImage();
    }
}

void UnclipView::openPhotoPicker()
{
    // Noted before anything opens, since the picker takes the focus and the empty area is hidden
    // once a picture is set.
    m_pickedFromAdd = m_inActiveView->hasFocus();
    ViewController* parent = ViewController::owning(this);
    // A view that no controller owns has nothing to present from, so the request is logged and
    // dropped.
    if (!parent) {
        Diagnostics::log(QStringLiteral("openPhotoPicker(_:)"), QStringLiteral("parent not found"));
        return;
    }
    if (!pickerSlot()) {
        PhotoLabRequest request;
        request.parent = PhotoLabParent::unclip;
        request.outputType = PhotoLabOutputType::original;
        // The lab reports to this object through photoLabDidFinish(), the same path that the
        // replacement picker's callback ends in.
        request.labDelegate = this;
        request.presentation = ModalPresentationStyle::OverFullScreen;
        openPhotoLab(*parent, request);
        return;
    }
    // The picker may answer long after the call, when this view has been destroyed; the QPointer
    // is null by then and the answer is ignored.
    QPointer<UnclipView> self(this);
    pickerSlot()(parent, [self](const Image& original, const Image& cropped, const Image& mask) {
        if (self) self->photoLabDidFinish(original, cropped, mask);
    });
}

void UnclipView::removeImage()
{
    // The field is emptied before the delegate is called, so a delegate that reads it back sees no
    // picture. An empty Image in the call stands for the removal.
    image = Image();
    reloadImage();
    if (UnclipViewDelegate* delegate = m_delegate.get()) delegate->unclipImageDidChange(Image());
}

void UnclipView::photoLabDidFinish(const ImageDataset& dataset)
{
    // Parts the lab left out become null images. Without an original, the other overload stores a
    // null image and the control returns to its empty area.
    photoLabDidFinish(dataset.original.value_or(Image()), dataset.cropped.value_or(Image()), dataset.mask.value_or(Image()));
}

void UnclipView::photoLabDidFinish(const Image& original, const Image& cropped, const Image& mask)
{
    Q_UNUSED(cropped);
    Q_UNUSED(mask);
    // Only the original is kept, whatever crop or mask came with it. It is stored before the
    // delegate hears of it, so both hold the same picture during the call.
    image = original;
    reloadImage();
    if (UnclipViewDelegate* delegate = m_delegate.get()) delegate->unclipImageDidChange(original);
}

} // namespace ornivel
