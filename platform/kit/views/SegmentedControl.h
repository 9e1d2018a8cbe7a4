#pragma once

#include "platform/kit/base/Color.h"

#include <QStringList>
#include <QWidget>

namespace ornivel {

// A row of segments, at most one selected (-1: none). valueChanged reports the user's choice;
// setSelectedSegmentIndex() from code is silent. It takes the focus by Tab; Left and Right (Home,
// End) choose the segment beside (at the end), Space and Return the next one round.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNoSegment = -1;

    explicit SegmentedControl(QWidget* parent = nullptr);
    explicit SegmentedControl(const QStringList& titles, QWidget* parent = nullptr);

    int numberOfSegments() const { return int(m_titles.size()); }
    void insertSegment(const QString& title, int index);
    void removeSegment(int index);
    QString titleForSegment(int index) const { return m_titles.value(index); }
    void setTitle(const QString& title, int index);

    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    // The user's choice, told by valueChanged (a click, a key, a screen reader's press on a
    // segment); the chosen one again tells nothing.
    void choose(int index);

    Color selectedSegmentTintColor() const { return m_selectedTint; }
    void setSelectedSegmentTintColor(const Color& color);
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    void setTitleColors(const Color& normal, const Color& selected);

    // Segments share the width equally.
    QRect segmentRect(int index) const;
    int segmentAt(const QPoint& point) const;

    QSize sizeHint() const override;

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QStringList m_titles;
    int m_selected = kNoSegment;
    Color m_selectedTint;
    Color m_background;
    Color m_titleNormal;
    Color m_titleSelected;
};

} // namespace ornivel
