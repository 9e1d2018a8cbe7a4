#pragma once

#include "platform/kit/lists/TableViewCell.h"

namespace ornivel {

class ImageView;
class Label;
struct Mode;

// A row of the mode list: the mode's picture and name, and the tick of the current mode.
class ModeCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ModeCell");
    static constexpr double kHeight = 120;
    // Space kept above and below each row's content.
    static constexpr int kRowInset = 10;

    explicit ModeCell(QWidget* parent = nullptr);

    void configure(const Mode& mode);
    void markSelected();
    bool isMarkedSelected() const;

    QWidget* modeStatusContainer() const { return m_modeStatusContainer; }
    ImageView* modeStatusImage() const { return m_modeStatusImage; }
    ImageView* modeImage() const { return m_modeImage; }
    Label* modeNameLabel() const { return m_modeNameLabel; }
    QWidget* labelBackground() const { return m_labelBackground; }

private:
    QWidget* m_modeStatusContainer = nullptr;
    ImageView* m_modeStatusImage = nullptr;
    ImageView* m_modeImage = nullptr;
    Label* m_modeNameLabel = nullptr;
    QWidget* m_labelBackground = nullptr;
};

} // namespace ornivel
