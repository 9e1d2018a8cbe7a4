#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

#include <QPointer>

#include <functional>

namespace ornivel {

class CustomDashedView;
class UploadImageView;

// The upload tile of a sample-assets home: the upload view inside a dashed, rounded outline that
// follows light and dark.
class UploadImageCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "UploadImageCollectionViewCell";
    static constexpr double kCornerRadius = 16;

    explicit UploadImageCollectionViewCell(QWidget* parent = nullptr);

    std::function<void()> onUploadImageTapped;
    QWidget* containerView() const;
    UploadImageView* uploadImageView() const { return m_uploadImageView; }

private:
    CustomDashedView* m_containerView;
    UploadImageView* m_uploadImageView;
};

} // namespace ornivel
