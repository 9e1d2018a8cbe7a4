#pragma once

#include "features/roads/face/swap/FaceSwapImageComponentProtocol.h"
#include "platform/core/Image.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QWidget>

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class Label;
class LayerView;

// The card that shows one face crop of the face swap: the face picture or the target picture.
// It offers to pick the picture again or, for a target generated from a prompt, to change the
// prompt. Hosts set a flag and then call its update.
class FaceSwapImageComponent : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 96;

    explicit FaceSwapImageComponent(QWidget* parent = nullptr);

    WeakDelegate<FaceSwapImageComponentProtocol> delegate;
    bool isBackgroundComponent = true;
    bool isGenerative = false;
    std::optional<Image> image;
    bool isGenerating = false;

    Label* generatingLabel() const { return m_generatingLabel; }
    Button* regenerateBtn() const { return m_regenerateBtn; }
    ImageView* imageView() const { return m_imageView; }
    LayerView* actionView() const { return m_actionView; }

    // Shows the picture and keeps it as image.
    void setImage(const std::optional<Image>& picture);

    virtual void updateMode();
    virtual void updateGenerating();

    void didTapOnEdit();
    void editAction();

    QSize sizeHint() const override { return {kSide, kSide + 28}; }

private:
    void setUpFromNib();

    ImageView* m_imageView = nullptr;
    Label* m_generatingLabel = nullptr;
    Button* m_regenerateBtn = nullptr;
    LayerView* m_actionView = nullptr;
};

} // namespace ornivel
