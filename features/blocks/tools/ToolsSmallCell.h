#pragma once

#include "data/records/Tool.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QPointer>

#include <optional>

namespace ornivel {

class ImageView;
class Label;

// A card of the home strip: the tool's thumbnail (its animation while it is the card in the
// middle after a drag), and its name and description exactly as the catalogue gives them.
class ToolsSmallCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "ToolsSmallCell";
    static constexpr QSize kSize{156, 176};

    explicit ToolsSmallCell(QWidget* parent = nullptr);

    std::optional<Tool> tool() const { return m_tool; }
    Label* descriptionLabel() const;
    Label* titleLabel() const;
    ImageView* imageView() const;

    virtual void configure(const Tool& tool);
    virtual void playAnimation();
    void showThumbnail();

    QSize sizeHint() const override { return kSize; }

protected:
    void prepareForReuse() override;

private:
    std::optional<Tool> m_tool;
    QPointer<Label> m_descriptionLabel;
    QPointer<Label> m_titleLabel;
    QPointer<ImageView> m_imageView;
};

} // namespace ornivel
