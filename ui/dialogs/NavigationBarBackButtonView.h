#pragma once

#include "platform/kit/controllers/NavigationController.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace ornivel {

class Button;
class Label;
class StackView;

// The custom back control of a navigation bar's left slot: a back arrow followed by the
// screen's title. A tap pops the navigation stack, or calls the screen's own closure instead.
// The navigation controller is held weakly.
class NavigationBarBackButtonView : public QWidget {
    Q_OBJECT
public:
    NavigationBarBackButtonView(const QString& title, NavigationController* navigationController,
                                std::function<void()> customCompletion = {});

    StackView* stackView() const { return m_stackView; }
    Button* backButton() const { return m_backButton; }
    Label* titleLabel();
    QString title() const { return m_title; }
    NavigationController* navigationController() const { return m_navigationController; }

    // The back button's action.
    virtual void didTapOnBackButton();

    static Button* makeBackButton();

    QSize sizeHint() const override;

protected:
    virtual void setupView();

private:
    StackView* m_stackView;
    Button* m_backButton;
    Label* m_titleLabel = nullptr;
    QString m_title;
    QPointer<NavigationController> m_navigationController;
    std::function<void()> m_customCompletion;
};

} // namespace ornivel
