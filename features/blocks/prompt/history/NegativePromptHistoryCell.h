/*
 * Declares a reusable history row that is filled through configure and measured without an
 * instance through rowHeight.
 */
#pragma once

#include "data/storage/NegativePromptData.h"
#include "platform/kit/lists/TableViewCell.h"

namespace ornivel {

class Label;

// One bookmarked negative prompt: its text and, when it has tags, a badge with their number.
class NegativePromptHistoryCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("NegativePromptHistoryCell");
    static constexpr int kSideInset = 16;
    static constexpr int kLineSpacing = 5;

    explicit NegativePromptHistoryCell(QWidget* parent = nullptr);

    Label* promptLabel() const { return m_promptLabel; }
    Label* tagCountLabel() const { return m_tagCountLabel; }
    QWidget* tagView() const { return m_tagView; }

    void configure(const NegativePromptData& prompt);
    // Give it the width the cell will really have, since the wrapping and so the height depend on
    // it.
    static double rowHeight(const NegativePromptData& prompt, double width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRow();

    // The labels and the badge are children in the widget tree, which deletes them with the cell.
    Label* m_promptLabel;
    QWidget* m_tagView;
    Label* m_tagCountLabel;
};

} // namespace ornivel
