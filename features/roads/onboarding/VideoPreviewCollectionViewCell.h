#pragma once

#include "data/records/Tutorials.h"
#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class ImageView;
class Label;

// A tutorial video's card: its still from the asset host, shaded to deep violet at the bottom,
// with the caption and the duration over the shading.
class VideoPreviewCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("VideoPreviewCollectionViewCell");

    explicit VideoPreviewCollectionViewCell(QWidget* parent = nullptr);

    Label* videoDescriptionLabel() const { return m_videoDescriptionLabel; }
    Label* videoDurationLabel() const { return m_videoDurationLabel; }
    ImageView* backgroundImage() const { return m_backgroundImage; }
    QWidget* gradientView() const { return m_gradientView; }
    QWidget* containerView() const { return m_containerView; }

    void configure(const QString& description, const QString& duration, const QString& image);
    // The same for an entry of the tutorials list, an empty text for each field it lacks.
    void configure(const Tutorials& entry);

private:
    void setupGradient();

    QWidget* m_containerView = nullptr;
    ImageView* m_backgroundImage = nullptr;
    QWidget* m_gradientView = nullptr;
    Label* m_videoDescriptionLabel = nullptr;
    Label* m_videoDurationLabel = nullptr;
};

} // namespace ornivel
