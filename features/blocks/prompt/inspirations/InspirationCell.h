/*
 * Declares the card shared by both inspiration grids. A grid dequeues it under kReuseIdentifier,
 * fills it through configure and points delegate, the receiver of tryInspiration, at itself.
 */
#pragma once

#include "data/records/Inspiration.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class InspirationCellDelegate;
class Label;

// One inspiration of the grid: its picture with the prompt over the bottom, and a try button.
class InspirationCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("InspirationCell");

    explicit InspirationCell(QWidget* parent = nullptr);

    // A plain pointer, neither owned nor held weakly: both grids set it to themselves when they
    // hand out a filled cell.
    InspirationCellDelegate* delegate = nullptr;
    std::optional<Inspiration> inspiration;
    Label* prompt() const { return m_prompt; }
    ImageView* imageView() const { return m_imageView; }
    Button* tryButton() const { return m_tryButton; }

    virtual void configure(const Inspiration& inspiration);
    virtual void onTryTapped();
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* m_imageView;
    QWidget* m_shade;
    Label* m_prompt;
    Button* m_tryButton;
};

} // namespace ornivel
