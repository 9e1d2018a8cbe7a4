#pragma once

#include <QWidget>

namespace ornivel {
class ImageView;
class Label;

// An icon followed by a title, on one line.
class ImageLabelView : public QWidget {
    Q_OBJECT
public:
    explicit ImageLabelView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    ImageView* leadingImageView() const { return m_leadingImageView; }
    Label* titleLabel() const { return m_titleLabel; }

private:
    QWidget* m_contentView;
    ImageView* m_leadingImageView;
    Label* m_titleLabel;
};

} // namespace ornivel
