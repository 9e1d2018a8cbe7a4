/*
 * Declares a check box whose state belongs to its delegate: taps go out through tapped, and the
 * new state comes back through setIsSelected.
 */
#pragma once

#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/checkBoxDelegate.h"

#include <QString>
#include <QWidget>

namespace ornivel {
class ImageView;
class Label;
class TapGestureRecognizer;

// A check box with a localised title. A tap only tells the delegate; the box changes when the
// delegate sets isSelected.
class checkBoxView : public QWidget {
    Q_OBJECT
public:
    explicit checkBoxView(QWidget* parent = nullptr);

    // May be null, so callers have to check it.
    checkBoxDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(checkBoxDelegate* delegate) { m_delegate.reset(delegate); }

    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);
    QString localizedText() const { return m_localizedText; }
    // Takes a localisation key, not the text to display; localizedText() gives the same key back.
    void setLocalizedText(const QString& key);
    QString xibID() const { return m_xibID; }

    Label* titleLabel() const { return m_titleLabel; }
    ImageView* checkBoxImage() const { return m_checkBoxImage; }
    QWidget* containerView() const { return m_containerView; }

    // Picks the image for the current state and appearance. An override is used after
    // construction, on state and appearance changes, but not for the first image.
    virtual void updateCheckBoxImage();

public slots:
    void tapped();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* loadContent();

    WeakDelegate<checkBoxDelegate> m_delegate;
    bool m_isSelected = false;
    QString m_localizedText;
    QString m_xibID = QStringLiteral("checkBoxView");
    Label* m_titleLabel = nullptr;
    // Null until loadContent has run, which event relies on. The container and what it holds
    // belong to Qt's parent chain and are not deleted here.
    ImageView* m_checkBoxImage = nullptr;
    QWidget* m_containerView = nullptr;
    TapGestureRecognizer* m_tap = nullptr;
};

} // namespace ornivel
