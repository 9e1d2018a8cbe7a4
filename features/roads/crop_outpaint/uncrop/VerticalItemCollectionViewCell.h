/*
 * Declares a list cell that shows nothing of a ratio until configure is called, and can be
 * configured again for another ratio or selection.
 */
#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class ImageView;
class Label;
class OrnivelUncropAspectRatio;

// One canvas ratio: its icon above its name.
class VerticalItemCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("VerticalItemCollectionViewCell");

    explicit VerticalItemCollectionViewCell(QWidget* parent = nullptr);

    ImageView* thumbnailImageView() const { return m_thumbnail; }
    Label* label() const { return m_label; }
    void configure(const OrnivelUncropAspectRatio& ratio, bool isSelected);

private:
    // Both are created with the cell as parent, which deletes them.
    ImageView* m_thumbnail;
    Label* m_label;
};

} // namespace ornivel
