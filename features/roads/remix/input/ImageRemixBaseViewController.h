#pragma once

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "ui/dialogs/BaseViewController.h"

#include <memory>

namespace ornivel {

class Button;
class CollectionView;
class InspirationGridSection;
class IRSingleViewController;
class ScrollView;
struct Inspiration;

// The home of image remix: a scrolling page with the remix form at the top, the grid of
// inspirations below it and the community links. The tools screen pushes it; the home tab bar
// does not offer it.
class ImageRemixBaseViewController : public BaseViewController, public InspirationDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("ImageRemixBaseViewController");

    ImageRemixBaseViewController();
    ~ImageRemixBaseViewController() override;

    ScrollView* mainScrollView() const { return m_mainScrollView; }
    QWidget* navigationBarContainerView() const { return m_navigationBarContainerView; }
    IRSingleViewController* remixInput() const { return m_input.get(); }
    CollectionView* inspirationCollectionView() const;

    // Puts the inspiration's prompt (empty without one) into the form and scrolls to the top;
    // the form's other settings stay.
    void tryInspiration(const Inspiration* inspiration);
    void tryInspiration(const std::optional<Inspiration>& inspiration) override { tryInspiration(inspiration ? &*inspiration : nullptr); }
    void tryInspiration(const Inspiration& inspiration) { tryInspiration(&inspiration); }
    void didTapTutorialIcon();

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
    std::shared_ptr<IRSingleViewController> m_input;
};

} // namespace ornivel
