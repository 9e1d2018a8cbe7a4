#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class ImageView;
class Label;
struct CNData;

// One card of the control-mode introduction: the mode's picture, name and sample prompt.
class ControlnetCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ControlnetCell");

    explicit ControlnetCell(QWidget* parent = nullptr);
    void configure(const CNData& data);

    Label* modeNameLabel() const { return m_modeNameLabel; }
    Label* modeDescription() const { return m_modeDescription; }
    ImageView* imageView() const { return m_imageView; }

private:
    ImageView* m_imageView = nullptr;
    Label* m_modeNameLabel = nullptr;
    Label* m_modeDescription = nullptr;
};

} // namespace ornivel
