#pragma once

#include "platform/core/Image.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace ornivel {

class ImageView;
class Label;

// The pickers' empty-state view: an icon, a title and a description, centred, each of which may
// be left out. Texts are shown as they stand.
class EmptyItemsCollectionBackgroundView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIconSize = 56;

    explicit EmptyItemsCollectionBackgroundView(QWidget* parent = nullptr);

    ImageView* iconImageView() const { return m_icon; }
    Label* titleLabel() const { return m_title; }
    Label* descriptionLabel() const { return m_description; }

    // A present value replaces the view's content; an absent one hides the view and leaves its
    // old content in place.
    virtual void configure(const std::optional<Image>& icon, const std::optional<QString>& title,
                           const std::optional<QString>& description);

private:
    ImageView* m_icon;
    Label* m_title;
    Label* m_description;
};

} // namespace ornivel
