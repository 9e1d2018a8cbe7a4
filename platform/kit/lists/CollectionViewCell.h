#pragma once

#include "platform/kit/base/Color.h"

#include <QString>
#include <QWidget>

namespace ornivel {

// A cell (or a header or footer) of a collection view. Subclasses add their own widgets and
// configure them from the data source; the collection view places, shows, hides and reuses the
// cell. A reused cell gets prepareForReuse() before it is handed out again.
class CollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);

    virtual void prepareForReuse() {}

    // In place of QWidget's, which tells a reader of every rename: a reload hands a cell its item
    // again, and a cell from the pool is named before it shows (Accessibility::setName).
    void setAccessibleName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter or Space on a cell that has the keyboard focus does what a click in its middle does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CellReusePool;

    QString m_reuseIdentifier;
    bool m_selected = false;
    bool m_highlighted = false;
    Color m_background;
};

} // namespace ornivel
