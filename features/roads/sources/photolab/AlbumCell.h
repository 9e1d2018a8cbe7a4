#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

#include <QString>

#include <optional>

namespace ornivel {

class ImageView;
class Label;
class LayerView;

// One tab of the image-source picker's strip: the source's icon and title on a rounded back.
class AlbumCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AlbumCell");
    static constexpr int kHeight = 40;

    explicit AlbumCell(QWidget* parent = nullptr);

    LayerView* backView() const { return m_backView; }
    ImageView* imageView() const { return m_imageView; }
    Label* name() const { return m_name; }
    std::optional<QString> albumbName;

    virtual void configure(const QString& name);
    virtual void applySelectedStyle();
    virtual void applyUnselectedStyle();

    // The cell's width for a title: icon, gap, text and padding.
    static double width(const QString& title);

private:
    void applyStyle(const QString& back, const QString& text);

    LayerView* m_backView;
    ImageView* m_imageView;
    Label* m_name;
};

} // namespace ornivel
