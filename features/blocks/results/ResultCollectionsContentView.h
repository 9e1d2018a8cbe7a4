#pragma once

#include <QWidget>

namespace ornivel {

class ImageView;

// The result collections' content: the pages, as tall as they are wide less the component's
// reduction within the room there is, below them the thumbnail row, and over the pages the
// placeholder card that stands in while there is no picture.
class ResultCollectionsContentView : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* pages = nullptr;
    QWidget* row = nullptr;

    // The placeholder card, laid over the pages; its picture is the component's to set.
    ImageView* addPlaceholder();

    static double pagesHeight(double width, double height);
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace ornivel
