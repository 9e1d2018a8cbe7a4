#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QWidget>

#include <optional>

class QStackedLayout;

namespace ornivel {

class Button;
class CustomDashedView;
class ImageImportDelegate;
class ImageView;
class Label;
class StackView;

// The picture panel of the features that start from the user's own picture: an empty panel
// invites an upload; with a picture it shows it with a remove button and an edit button, a crop
// button for remix and a mask button for inpainting.
class ImageImportView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 20;
    static constexpr double kHeight = 220;

    explicit ImageImportView(QWidget* parent = nullptr);

    WeakDelegate<ImageImportDelegate> delegate;
    bool isNewUploadDisabled = false; // the host hides uploadBtn itself
    bool isRemovedisabled = false;    // the remove button stays hidden

    const std::optional<Image>& image() const { return m_image; }
    void setImage(const std::optional<Image>& image);
    // None or true: the crop button; false: the mask button.
    const std::optional<bool>& isRemix() const { return m_isRemix; }
    void setIsRemix(std::optional<bool> isRemix);

    Button* imageRemoveBtn() const { return m_imageRemoveBtn; }
    ImageView* imageView() const { return m_imageView; }
    Label* uploadLabel() const { return m_uploadLabel; }
    Button* uploadBtn() const { return m_uploadBtn; }
    Button* maskBtn() const { return m_maskBtn; }
    Button* cropBtn() const { return m_cropBtn; }
    QWidget* editStack() const { return m_editStack; }
    CustomDashedView* contentView() const { return m_contentView; }

    QSize sizeHint() const override { return {358, int(kHeight)}; }

private:
    void refreshImage();
    void refreshEditButton();

    std::optional<Image> m_image;
    std::optional<bool> m_isRemix;
    CustomDashedView* m_contentView = nullptr;
    ImageView* m_imageView = nullptr;
    Label* m_uploadLabel = nullptr;
    Button* m_uploadBtn = nullptr;
    Button* m_imageRemoveBtn = nullptr;
    QWidget* m_editStack = nullptr;
    Button* m_maskBtn = nullptr;
    Button* m_cropBtn = nullptr;
};

} // namespace ornivel
