#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class Label;

// A section heading of a collection: one label.
class LabelHeader : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "LabelHeader";

    explicit LabelHeader(QWidget* parent = nullptr);
    Label* label() const { return m_label; }

private:
    Label* m_label;
};

} // namespace ornivel
