#pragma once

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "ui/dialogs/BaseViewController.h"

#include <memory>

namespace ornivel {

class CollectionView;
class InspirationGridSection;
class ScrollView;

// The start page of an image-job road (remix, inpainting): a scrolling page with the road's form
// at the top, the grid of inspirations below it and the community links. Each road gives its
// form, its back title and how a tried prompt reaches its form.
class JobStartPage : public BaseViewController, public InspirationDelegate {
    Q_OBJECT
public:
    ~JobStartPage() override;

    ScrollView* mainScrollView() const { return m_mainScrollView; }
    QWidget* navigationBarContainerView() const { return m_navigationBarContainerView; }
    CollectionView* inspirationCollectionView() const;

    // Puts a prompt into the form (an inspiration tried) and scrolls to the top; the form's other
    // settings stay.
    void tryPrompt(const QString& prompt);
    // Only the prompt of the inspiration is taken over (empty without one).
    void tryInspiration(const std::optional<Inspiration>& inspiration) override;

protected:
    explicit JobStartPage(QString backTitle);

    // The road's form, made once as the page is set up; null leaves the page without one.
    virtual std::shared_ptr<ViewController> makeForm() = 0;
    // Hands a tried prompt to the form made by makeForm().
    virtual void takePrompt(const QString& prompt) = 0;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupViews();

    QString m_backTitle;
    ScrollView* m_mainScrollView = nullptr;
    QWidget* m_navigationBarContainerView = nullptr;
    QWidget* m_content = nullptr;
    InspirationGridSection* m_inspirations = nullptr;
    bool m_hasForm = false;
};

} // namespace ornivel
