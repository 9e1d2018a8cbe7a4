#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

#include <QImage>

namespace ornivel {

// One picture of the photo picker's grid: the thumbnail filling the cell, and, when chosen, a
// ring with the choice's number (or a tick when only one may be chosen).
class PhotoPickerCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PhotoPickerCell");

    explicit PhotoPickerCell(QWidget* parent = nullptr);

    // Its place in the grid, which it reads by while not chosen; set before configure.
    void setPlace(int index, int count);
    // number 0: not chosen.
    void configure(const QImage& thumbnail, int number, bool dimmed);
    const QImage& thumbnail() const { return m_thumbnail; }
    int number() const { return m_number; }

    void prepareForReuse() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_thumbnail;
    int m_number = 0;
    bool m_dimmed = false;
    int m_index = 0;
    int m_count = 0;
};

} // namespace ornivel
