#pragma once

#include "data/records/Style.h"

#include <QWidget>

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class Label;

// A style card for screens that lay one out themselves: picture, title, a "View more" line and
// a select button. It holds a style for its owner and fills nothing from it.
class StyleView : public QWidget {
    Q_OBJECT
public:
    explicit StyleView(QWidget* parent = nullptr);

    const QString xibID = QStringLiteral("StyleView");
    std::optional<Style> style;

    QWidget* containerView() const { return m_containerView; }
    Label* viewMoreLabel() const { return m_viewMoreLabel; }
    ImageView* styleImage() const { return m_styleImage; }
    Label* styleTitle() const { return m_styleTitle; }
    Button* selectStyleButton() const { return m_selectStyleButton; }

private:
    QWidget* m_containerView;
    Label* m_viewMoreLabel;
    ImageView* m_styleImage;
    Label* m_styleTitle;
    Button* m_selectStyleButton;
};

} // namespace ornivel
