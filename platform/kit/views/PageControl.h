#pragma once

#include "platform/kit/base/Color.h"

#include <QWidget>

namespace ornivel {

// A row of page dots. A tap on the right half moves to the next page, on the left half to the
// previous one; valueChanged reports those moves. setCurrentPage() from code is silent.
class PageControl : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDotDiameter = 7.0;
    static constexpr double kDotSpacing = 9.0;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSingle; }
    void setHidesForSinglePage(bool hides);

    Color pageIndicatorTintColor() const { return m_dotTint; }
    void setPageIndicatorTintColor(const Color& color);
    Color currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(const Color& color);

    QRectF dotRect(int page) const;
    QSize sizeHint() const override;

signals:
    void valueChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSingle = false;
    Color m_dotTint;
    Color m_currentTint;
};

} // namespace ornivel
