#pragma once

#include "platform/kit/lists/TableViewCell.h"

namespace ornivel {

// The invitation between the first feature's tutorials and the rest; its content is its own.
class LearnOtherFeaturesTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LearnOtherFeaturesTableViewCell");
    static constexpr double kHeight = 92;

    explicit LearnOtherFeaturesTableViewCell(QWidget* parent = nullptr);
};

} // namespace ornivel
