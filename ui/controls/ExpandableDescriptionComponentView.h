#pragma once

#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/ExpandableDescriptionComponentViewDelegate.h"

#include <QTransform>
#include <QWidget>

namespace ornivel {
class Button;
class Label;
class TapGestureRecognizer;

// One row of the settings description sheets: a title line whose tap opens or closes the
// description under it, and a pin button whose selected state is whether the setting shows on
// the input screen. The row keeps no other state; the sheet fills it and hears the pin.
class ExpandableDescriptionComponentView : public QWidget {
    Q_OBJECT
public:
    explicit ExpandableDescriptionComponentView(QWidget* parent = nullptr);

    ExpandableDescriptionComponentViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ExpandableDescriptionComponentViewDelegate* delegate) { m_delegate.reset(delegate); }

    QWidget* titleExpandableView() const { return m_titleExpandableView; }
    Label* titleLabel() const { return m_titleLabel; }
    Button* chevronButton() const { return m_chevronButton; }
    QWidget* descriptionContainerView() const { return m_descriptionContainerView; }
    Button* pinButton() const { return m_pinButton; }
    Label* descriptionLabel() const { return m_descriptionLabel; }
    TapGestureRecognizer* expandRecognizer() const { return m_expandTap; }

    // The chevron's turn: the identity while closed, half a turn while open.
    QTransform chevronTransform() const { return m_chevronTransform; }
    bool isExpanded() const;

    virtual void setupViews();

public slots:
    void didTapPinButton();
    void didTapExpand();

protected:
    bool event(QEvent* event) override;

private:
    void loadContent();
    void applyChevronImages();
    void setChevronTransform(const QTransform& transform);
    void nameControls();

    WeakDelegate<ExpandableDescriptionComponentViewDelegate> m_delegate;
    QWidget* m_titleExpandableView = nullptr;
    Label* m_titleLabel = nullptr;
    Button* m_chevronButton = nullptr;
    QWidget* m_descriptionContainerView = nullptr;
    Button* m_pinButton = nullptr;
    Label* m_descriptionLabel = nullptr;
    TapGestureRecognizer* m_expandTap = nullptr;
    QTransform m_chevronTransform;
    QImage m_chevronNormal;
    QImage m_chevronSelected;
    double m_chevronScale = 1.0;
};

} // namespace ornivel
