#pragma once

#include "data/records/Tool.h"
#include "platform/kit/lists/TableViewCell.h"

#include <QPointer>

#include <optional>

namespace ornivel {

class ImageView;
class Label;

// A row of the tools screen: the tool's still thumbnail (its animation while it is the row in the
// middle after a drag), its name and description from the strings table, and a forward arrow.
class ToolTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "ToolTableViewCell";
    static constexpr double kRowHeight = 124;
    // The row's height at that width: its usual one, or more where the name or the description
    // wraps further than it holds.
    static double rowHeight(const Tool& tool, double width);

    explicit ToolTableViewCell(QWidget* parent = nullptr);

    std::optional<Tool> tool() const { return m_tool; }
    ImageView* titleImage() const;
    Label* descriptionLabel() const;
    Label* titleLabel() const;
    QWidget* forwardView() const { return m_forwardView; }
    ImageView* forwardIcon() const;
    QWidget* contentContainerView() const { return m_contentContainerView; }

    virtual void setupViews();
    virtual void configure(const Tool& tool);
    virtual void updateForwardArrow();
    // The animation in place of the thumbnail; showThumbnail puts the still picture back.
    virtual void playAnimation();
    void showThumbnail();

protected:
    void prepareForReuse() override;

private:
    std::optional<Tool> m_tool;
    QPointer<ImageView> m_titleImage;
    QPointer<Label> m_descriptionLabel;
    QPointer<Label> m_titleLabel;
    QPointer<QWidget> m_forwardView;
    QPointer<ImageView> m_forwardIcon;
    QPointer<QWidget> m_contentContainerView;
};

} // namespace ornivel
