#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class Label;

// One category of the strip: its name over an underline bar that shows on the chosen one.
class GenreCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("GenreCell");

    explicit GenreCell(QWidget* parent = nullptr);
    QWidget* borderBar() const { return m_borderBar; }
    Label* nameLabel() const { return m_nameLabel; }
    void configure(const QString& name, bool chosen);

private:
    QWidget* m_borderBar = nullptr;
    Label* m_nameLabel = nullptr;
};

} // namespace ornivel
