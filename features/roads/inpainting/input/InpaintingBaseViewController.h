#pragma once

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "ui/dialogs/BaseViewController.h"

#include <memory>

namespace ornivel {

class CollectionView;
class InspirationGridSection;
class IPSingleViewController;
class ScrollView;

// The start page of inpainting: a scrolling page with the inpainting form at the top, the grid of
// inspirations (all of them, only the page scrolls) and the community links. The home tab bar
// drops it; it opens by its identifier.
class InpaintingBaseViewController : public BaseViewController, public InspirationDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("InpaintingBaseViewController");

    InpaintingBaseViewController();
    ~InpaintingBaseViewController() override;

    ScrollView* mainScrollView() const { return m_mainScrollView; }
    QWidget* navigationBarContainerView() const { return m_navigationBarContainerView; }
    IPSingleViewController* inpaintingInput() const { return m_input.get(); }
    CollectionView* inspirationCollectionView() const;

    // Puts a prompt into the form (an inspiration tried) and scrolls to the top; only the prompt
    // is taken over.
    void tryPrompt(const QString& prompt);

    // Only the prompt of the inspiration is taken over.
    void tryInspiration(const std::optional<Inspiration>& inspiration) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupViews();

    ScrollView* m_mainScrollView = nullptr;
    QWidget* m_navigationBarContainerView = nullptr;
    QWidget* m_content = nullptr;
    InspirationGridSection* m_inspirations = nullptr;
    std::shared_ptr<IPSingleViewController> m_input;
};

} // namespace ornivel
