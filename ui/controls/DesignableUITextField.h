#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/views/TextField.h"

#include <QRectF>

#include <optional>

namespace ornivel {
class ImageView;

// A text field with an optional picture at its left, a left padding for its text, and one colour
// for the picture's tint and the placeholder.
class DesignableUITextField : public TextField {
    Q_OBJECT
public:
    static constexpr int kLeftViewWidth = 50;
    static constexpr int kLeftViewHeight = 20;

    explicit DesignableUITextField(QWidget* parent = nullptr);

    std::optional<Image> leftImage() const { return m_leftImage; }
    void setLeftImage(const std::optional<Image>& image);
    double leftPadding() const { return m_leftPadding; }
    void setLeftPadding(double padding);
    Color color() const { return m_color; }
    void setColor(const Color& color);

    // The left view: made by updateView() while there is a left image, none otherwise.
    ImageView* leftView() const { return m_leftView; }
    bool showsLeftView() const { return m_leftView != nullptr; }

    // The rectangles of the text, of the text while editing and of the left view for given
    // bounds: the plain ones moved right by leftPadding.
    QRectF textRect(const QRectF& bounds) const;
    QRectF editingRect(const QRectF& bounds) const;
    QRectF leftViewRect(const QRectF& bounds) const;

    virtual void updateView();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRects();

    std::optional<Image> m_leftImage;
    double m_leftPadding = 0;
    Color m_color = Color(Qt::lightGray);
    ImageView* m_leftView = nullptr;
};

} // namespace ornivel
