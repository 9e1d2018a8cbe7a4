#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

#include <QSizeF>
#include <QString>

namespace ornivel {

class Label;

// One keyword chip of the search component's strip.
class KeywordCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "KeywordCell";
    static constexpr double kHeight = 32;
    static constexpr double kHorizontalPadding = 14;

    explicit KeywordCell(QWidget* parent = nullptr);

    Label* keywordLabel() const { return m_keywordLabel; }
    void configure(const QString& keyword);

    // The chip's size for a keyword: its text and padding, never wider than maxWidth.
    static QSizeF sizeFor(const QString& keyword, double maxWidth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Label* m_keywordLabel;
};

} // namespace ornivel
