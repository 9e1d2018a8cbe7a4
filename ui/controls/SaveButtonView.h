#pragma once

#include <QWidget>

namespace ornivel {
class ImageView;
class Label;

// The save call to action of the result screens: an icon and a title in a rounded box.
class SaveButtonView : public QWidget {
    Q_OBJECT
public:
    explicit SaveButtonView(QWidget* parent = nullptr);

    Label* titleLabel() const { return m_titleLabel; }
    ImageView* iconImageView() const { return m_iconImageView; }

    virtual void loadFromNib();

private:
    Label* m_titleLabel = nullptr;
    ImageView* m_iconImageView = nullptr;
};

} // namespace ornivel
