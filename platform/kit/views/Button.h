#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/base/ControlState.h"
#include "platform/kit/base/ImageRenderingMode.h"

#include <QAbstractButton>
#include <QMap>
#include <QMargins>

namespace ornivel {

// A button with an image and a title per state (normal, highlighted, selected, disabled). A
// template image is drawn in the tint colour. clicked() is the tap: a press released inside.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const;
    void setImage(const Image& image, ControlState state = ControlState::Normal);
    Image image(ControlState state = ControlState::Normal) const;
    void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
    Color titleColor(ControlState state = ControlState::Normal) const;

    // The state shown now, and what it shows.
    ControlState currentState() const;
    QString currentTitle() const;
    Image currentImage() const;
    Color currentTitleColor() const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    ImageRenderingMode imageRenderingMode() const { return m_rendering; }
    void setImageRenderingMode(ImageRenderingMode mode);
    Color tintColor() const { return m_tint; }
    void setTintColor(const Color& color);

    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    double cornerRadius() const { return m_radius; }
    void setCornerRadius(double radius);
    void setBorder(double width, const Color& color);
    void setContentInsets(const QMargins& insets);
    // Space between the image and the title.
    void setImagePadding(int padding);

    // The title as it is drawn at the button's size: whole whenever it fits the room left for
    // it (a fraction of a pixel short still fits), else elided at the end.
    QString visibleTitle() const;

    // The screen's main button: Enter presses it wherever the focus is (unless the focused
    // control takes Enter itself).
    bool isDefault() const { return m_default; }
    void setDefault(bool isDefault) { m_default = isDefault; }

    QSize sizeHint() const override;
    // Its whole size, unless the title may truncate: then the image and a "…" in place of the title.
    QSize minimumSizeHint() const override;
    // Lets a narrow row squeeze the button below its size, its title ending in "…" (the pointer
    // resting on it then shows the whole title).
    bool titleTruncates() const { return m_titleTruncates; }
    void setTitleTruncates(bool truncates);

    // What the pointer resting on it shows: its own tooltip, else, for a button that shows an
    // image and no title (or a truncated one), its accessible name or whole title, so that an icon
    // says what it does.
    QString effectiveToolTip() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Arrow keys go on to the screen (they page it), not to the next button.
    void keyPressEvent(QKeyEvent* event) override;
    // Where the image and the title are drawn inside the content rectangle (the bounds less the
    // insets): by default the two side by side, centred. Subclasses move them (image on the
    // right, image above the title). An absent image or title gives an empty rectangle.
    virtual QRectF imageRect(const QRectF& content) const;
    virtual QRectF titleRect(const QRectF& content) const;

private:
    bool m_titleTruncates = false;
    template <typename T>
    T valueFor(const QMap<ControlState, T>& values, ControlState state) const;

    QMap<ControlState, QString> m_titles;
    QMap<ControlState, Image> m_images;
    QMap<ControlState, Color> m_titleColors;
    bool m_selected = false;
    ImageRenderingMode m_rendering = ImageRenderingMode::Original;
    Color m_tint;
    Color m_background;
    double m_radius = 0;
    double m_borderWidth = 0;
    Color m_borderColor;
    QMargins m_insets{8, 6, 8, 6};
    int m_imagePadding = 6;
    bool m_default = false;
};

} // namespace ornivel
