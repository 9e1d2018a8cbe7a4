#pragma once

#include <QPointer>
#include <QWidget>

namespace ornivel {

class SheetGrabber;

// The card a sheet's controller sits in: rounded top corners, the system background, the
// controller's view filling it and the grabber above that view.
class SheetView : public QWidget {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    QWidget* takeContent();

    void setCornerRadius(double radius);
    double cornerRadius() const { return m_radius; }
    void setGrabberVisible(bool visible);
    SheetGrabber* grabber() const { return m_grabber; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    QPointer<QWidget> m_content;
    SheetGrabber* m_grabber = nullptr;
    double m_radius = 0;
};

} // namespace ornivel
