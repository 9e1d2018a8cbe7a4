#pragma once

#include "features/blocks/results/ResultsImageComponentViewDelegate.h"
#include "platform/core/Image.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace ornivel {

class Button;
class ImageView;

// The card one result picture is shown on: the picture fitted to its own ratio, a feedback button
// at its top corner, the magic wand (customise) at its lower leading corner and, at the trailing
// one, a button that shows the "before" picture while it is held. It reports taps and knows
// nothing of requests or files.
//
// Callers set the four fields and then call showPrimaryImage() and updateButtonsVisibility().
class ResultsImageComponentView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kButtonSide = 40;
    static constexpr double kButtonInset = 12;
    static constexpr double kImageCornerRadius = 12;

    explicit ResultsImageComponentView(QWidget* parent = nullptr);

    QString xibID = QStringLiteral("ResultsImageComponentView");
    // The picture shown is the explicit-content placeholder: no buttons, taps on it ignored.
    bool isNsfw = false;
    // Shows the before/after button (when the picture is not explicit).
    bool isBeforeAfterEnabled = false;
    std::optional<Image> primaryImage;  // "after"
    std::optional<Image> originalImage; // "before"
    WeakDelegate<ResultsImageComponentViewDelegate> delegate;

    Button* feedbackBtn() const { return m_feedbackBtn; }
    QWidget* containerView() const { return m_containerView; }
    QWidget* itemsContainerView() const { return m_itemsContainerView; }
    ImageView* primaryImageView() const { return m_primaryImageView; }
    Button* leadingBottomButton() const { return m_leadingBottomButton; }
    Button* trailingBottomButton() const { return m_trailingBottomButton; }

    virtual void updateLeadingButtonAppearance();
    virtual void updateButtonsVisibility();
    virtual void setupFeedbackButton();
    // Shows the picture; none only logs. The image view is refitted first when the size changes.
    virtual void showPrimaryImage(const std::optional<Image>& image);
    // Fits the image view inside the items container at the picture's ratio (1 without one).
    virtual void updatePrimaryImageLayout(const std::optional<Image>& image);

    // The controls' actions.
    void didTapLeadingBottomButton();
    void didTouchDownTrailingBottomButton();
    void didTouchUpInsideTrailingBottomButton();
    void didTouchDragOutsideTrailingButtonButton();
    void feedbackAction();
    void didTapPrimaryImageView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Toggled: shown by a press that cannot hold (a screen reader's) until the next one.
    enum class Hold { None, Pointer, DraggedOut, Key, Toggled };

    void loadContent();
    void placeButtons();
    // The before picture shows from the press of the trailing button to its release, by the pointer
    // or by Space or Enter; true for a key the hold takes. A pointer or a key that holds while
    // it is toggled on takes it over and ends it.
    bool holdTrailingButton(QEvent* event);
    void endHold();
    void toggleComparison();

    QWidget* m_containerView = nullptr;
    QWidget* m_itemsContainerView = nullptr;
    ImageView* m_primaryImageView = nullptr;
    Button* m_feedbackBtn = nullptr;
    Button* m_leadingBottomButton = nullptr;
    Button* m_trailingBottomButton = nullptr;
    Hold m_hold = Hold::None;
    // Where the button was when it was pressed, in the card: showing the before picture refits it.
    QRect m_holdArea;
};

} // namespace ornivel
