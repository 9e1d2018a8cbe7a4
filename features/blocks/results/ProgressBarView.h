#pragma once

#include <QWidget>

namespace ornivel {

// A thin rounded bar filled to a fraction (0 to 1; larger values show full, smaller empty).
class ProgressBarView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBarView(QWidget* parent = nullptr);

    // The value as set, not pinned: the screen adds steps past 1.
    float progress() const { return m_progress; }
    void setProgress(float progress);
    // What is drawn: the value pinned to 0..1.
    float shownProgress() const;

    QSize sizeHint() const override { return {200, 6}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_progress = 0;
};

} // namespace ornivel
