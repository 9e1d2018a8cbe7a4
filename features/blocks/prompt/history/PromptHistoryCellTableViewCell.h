#pragma once

#include "data/storage/PromptData.h"
#include "platform/kit/lists/TableViewCell.h"

#include <QDateTime>

namespace ornivel {

class Button;
class ImageView;
class Label;
class PromptHistoryCellTableViewCellDelegate;
class PromptHistoryDateText;

// One history entry: its day, the prompt with a copy button and a cross, and, when the entry
// carries one, its negative prompt behind the orange badge with a copy button of its own.
class PromptHistoryCellTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PromptHistoryCellTableViewCell");
    static constexpr int kSideInset = 16;
    static constexpr int kButtonSize = 32;
    static constexpr double kBadgeWidth = 67.2;
    static constexpr double kBadgeHeight = 16;

    explicit PromptHistoryCellTableViewCell(QWidget* parent = nullptr);

    Label* promptDateLabel() const { return m_promptDateLabel; }
    Label* promptLabel() const { return m_promptLabel; }
    QWidget* negativePromptContainerView() const { return m_negativePromptContainerView; }
    Label* negativePromptLabel() const { return m_negativePromptLabel; }
    Button* crossButton() const { return m_crossButton; }
    Button* copyPromptButton() const { return m_copyPromptButton; }
    Button* copyNegativePromptButton() const { return m_copyNegativePromptButton; }

    PromptHistoryCellTableViewCellDelegate* delegate = nullptr;

    void configure(const PromptData& prompt, const PromptHistoryDateText& dates);
    void setDate(const QDateTime& date, const PromptHistoryDateText& dates);
    void setNegativePrompt(const QString& text);

    // The row's height for an entry at a table width, as configure() lays it out.
    static double rowHeight(const PromptData& prompt, double width);
    // The height of a row of one line and no negative prompt: what a row not yet shown counts as.
    static double estimatedRowHeight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect cardRect() const;
    void layoutRow();
    void didTapPromptCrossButton();
    void didTapCopyPromptButton();
    void didTapCopyNegativePromptButton();

    Label* m_promptDateLabel;
    Label* m_promptLabel;
    QWidget* m_negativePromptContainerView;
    ImageView* m_negativeBadge;
    Label* m_negativePromptLabel;
    Button* m_crossButton;
    Button* m_copyPromptButton;
    Button* m_copyNegativePromptButton;
};

} // namespace ornivel
