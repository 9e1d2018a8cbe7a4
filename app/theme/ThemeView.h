#pragma once

#include "platform/core/Image.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QBoxLayout;

#include <optional>

namespace ornivel {

class ImageView;
class Label;

// One option card of the theme sheet: a header picture, a check mark and a name, framed by a
// border that shows whether the card is the chosen one. Its content comes from the nib
// "ThemeView" (registerThemeScreens()); without it the card stays empty.
class ThemeView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBorderWidth = 3;
    static constexpr double kCornerRadius = 14;

    explicit ThemeView(QWidget* parent = nullptr);

    Image headerImage() const { return m_headerImage; }
    void setHeaderImage(const Image& image);
    std::optional<QString> name() const { return m_name; }
    void setName(const std::optional<QString>& name);
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected) { m_isSelected = selected; }

    // Border, name colour and check mark for the current selection.
    void updateSelectionStyle();

    QWidget* contentView() const { return m_contentView; }
    ImageView* checkBoxImageView() const;
    Label* nameLabel() const;
    ImageView* headerImageView() const;

    // The nib's content for an owner card: the outlets above, found by their object names.
    static QWidget* makeNibContent(QWidget* owner);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadContentFromNib();
    void fitNameRow();

    Image m_headerImage;
    std::optional<QString> m_name;
    bool m_isSelected = false;
    QPointer<QWidget> m_contentView;
    QPointer<ImageView> m_checkBoxImageView;
    QPointer<Label> m_nameLabel;
    QPointer<ImageView> m_headerImageView;
    QPointer<QBoxLayout> m_nameRow;
};

} // namespace ornivel
