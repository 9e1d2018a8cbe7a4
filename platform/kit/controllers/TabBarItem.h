#pragma once

#include "platform/core/Image.h"

#include <QMargins>
#include <QObject>
#include <QString>

namespace ornivel {

// What a tab shows in the tab bar: a title, an image and the image used while it is selected,
// with insets that move the image inside its slot.
class TabBarItem : public QObject {
    Q_OBJECT
public:
    // Template images take the bar's tint; original images are drawn in their own colours.
    enum class RenderingMode { Template, Original };

    explicit TabBarItem(QObject* parent = nullptr) : QObject(parent) {}

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    Image image() const { return m_image; }
    void setImage(const Image& image);
    Image selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const Image& image);
    RenderingMode renderingMode() const { return m_mode; }
    void setRenderingMode(RenderingMode mode);
    QMargins imageInsets() const { return m_insets; }
    void setImageInsets(const QMargins& insets);
    // What assistive technology names the tab by when it shows no title (an icon's meaning).
    QString accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(const QString& label);

signals:
    void changed();

private:
    QString m_title;
    Image m_image;
    Image m_selectedImage;
    RenderingMode m_mode = RenderingMode::Template;
    QMargins m_insets;
    QString m_accessibilityLabel;
};

} // namespace ornivel
