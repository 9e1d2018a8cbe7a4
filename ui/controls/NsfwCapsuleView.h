#pragma once

#include "platform/core/Image.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace ornivel {
class ImageView;
class Label;

// The capsule toast of the generation screens: a picture and a text on a rounded, shadowed pill.
class NsfwCapsuleView : public QWidget {
    Q_OBJECT
public:
    // Room around the capsule for its shadow, which Qt would otherwise clip.
    static constexpr int kShadowMargin = 10;

    explicit NsfwCapsuleView(QWidget* parent = nullptr);

    QString xibID() const { return m_xibID; }
    std::optional<Image> image() const { return m_image; }
    void setImage(const std::optional<Image>& image);
    std::optional<QString> text() const { return m_text; }
    void setText(const std::optional<QString>& text);

    Label* titleLabel() const { return m_titleLabel; }
    ImageView* imageView() const { return m_imageView; }
    QWidget* containerView() const { return m_containerView; }

    virtual void setupView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateShadow();

    QString m_xibID = QStringLiteral("NsfwCapsuleView");
    std::optional<Image> m_image;
    std::optional<QString> m_text;
    Label* m_titleLabel = nullptr;
    ImageView* m_imageView = nullptr;
    QWidget* m_containerView = nullptr;
};

} // namespace ornivel
