/*
 * Divides the page into a frame built here and hooks for the subclass. The frame comes from
 * setupViews during viewDidLoad; the subclass then adds rows to the stack and overrides
 * pinStateDidChange and didTapDone to act on input.
 */
#pragma once

#include "ui/controls/ExpandableDescriptionComponentViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"

namespace ornivel {

class Button;
class StackView;

// The common "Settings" page of the advanced-settings screens: title, "Done", and a scrolling
// column of expandable rows whose pin toggles reach pinStateDidChange by their titles.
class BaseAdvanceSettingsDescriptionViewController : public BaseViewController,
                                                     public ExpandableDescriptionComponentViewDelegate {
    Q_OBJECT
public:
    explicit BaseAdvanceSettingsDescriptionViewController(QString nibName);

    // These return null until setupViews has run, so they are of use only after the view has
    // loaded.
    QWidget* containerView() const { return m_containerView; }
    QWidget* separatorView() const { return m_separatorView; }
    QWidget* scrollContainerView() const { return m_scrollContainerView; }
    QWidget* settingsContainerView() const { return m_settingsContainerView; }
    StackView* settingsStackView() const { return m_settingsStackView; }
    Button* doneButton() const { return m_doneButton; }

    virtual void setupViews();
    virtual void addDoneButton();
    // The empty defaults let a page show rows without keeping pins or acting on "Done".
    virtual void pinStateDidChange(const QString& title, bool isPinned) {}
    virtual void didTapDone() {}

    // Finds the row's title and forwards it with the new state to pinStateDidChange; subclasses
    // normally override that one.
    void descriptionComponent(ExpandableDescriptionComponentView* view, bool didChangePin) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    void applyColors();

    // Plain pointers for access only; this class declares no destructor that would delete the
    // views.
    QWidget* m_containerView = nullptr;
    QWidget* m_separatorView = nullptr;
    QWidget* m_scrollContainerView = nullptr;
    QWidget* m_settingsContainerView = nullptr;
    StackView* m_settingsStackView = nullptr;
    Button* m_doneButton = nullptr;
};

} // namespace ornivel
