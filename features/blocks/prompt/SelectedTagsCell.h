#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

#include <optional>

namespace ornivel {

class Button;
class Label;
class SelectedTagCellDelegate;

// One keyword chip: outlined in the picker (chosen or not), filled with a cross in the row of
// chosen keywords.
class SelectedTagsCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SelectedTagsCell");

    explicit SelectedTagsCell(QWidget* parent = nullptr);

    bool isCellSelected = false;
    SelectedTagCellDelegate* delegate = nullptr; // weak: the row that owns the collection
    std::optional<int> index;

    QWidget* backView() const { return m_backView; }
    Button* crossBtn() const { return m_crossBtn; }
    Label* nameLabel() const { return m_nameLabel; }
    void setName(const QString& name);
    // The chip's size for a name: the label's width, the paddings and the cross when shown.
    static QSizeF size(const QString& name, bool withCross);

    virtual void removeTapped();
    virtual void applyPickerStyle();
    virtual void applyChipStyle();
    virtual void applyOutlineStyle();
    virtual void applySelectedStyle();
    virtual void applyUnselectedStyle();

    void prepareForReuse() override;

protected:
    bool event(QEvent* event) override;

private:
    void setBackground(const std::optional<Color>& color);
    QWidget* m_backView = nullptr;
    Label* m_nameLabel = nullptr;
    Button* m_crossBtn = nullptr;
    int m_trailing = 8;
};

} // namespace ornivel
