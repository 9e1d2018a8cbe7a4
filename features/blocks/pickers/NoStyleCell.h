#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class ImageView;
class Label;

// The plain card of the no-style entry: an icon and a label, no picture and no heart.
class NoStyleCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("NoStyleCell");

    explicit NoStyleCell(QWidget* parent = nullptr);

    QWidget* containerView() const { return m_containerView; }
    ImageView* iconImageView() const { return m_iconImageView; }
    Label* noStyleLabel() const { return m_noStyleLabel; }

    virtual void showSelected();
    virtual void showUnselected();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_containerView;
    ImageView* m_iconImageView;
    Label* m_noStyleLabel;
};

} // namespace ornivel
