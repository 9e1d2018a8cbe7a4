#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace ornivel {
class ImageView;
class Label;

// A warning icon and a line saying that a feature is not available with the current choice.
class FeatureNotAvailableLabelView : public QWidget {
    Q_OBJECT
public:
    explicit FeatureNotAvailableLabelView(QWidget* parent = nullptr);

    std::optional<QString> titleText() const { return m_titleText; }
    void setTitleText(const std::optional<QString>& text);

    Label* titleLabel() const { return m_titleLabel; }
    ImageView* iconImageView() const { return m_iconImageView; }

    virtual void setupView();

private:
    std::optional<QString> m_titleText;
    Label* m_titleLabel = nullptr;
    ImageView* m_iconImageView = nullptr;
};

} // namespace ornivel
