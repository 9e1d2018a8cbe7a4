#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <QList>

#include <memory>

namespace ornivel {

class PageControl;

// Pages through the three introduction pages of the prompt history: swipes, the arrow keys and
// the page indicator move one page at a time, without wrapping round. It reads and writes no
// setting; its container decides when it is shown.
class PromptHistoryPagingViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("PromptHistoryPagingViewController");

    PromptHistoryPagingViewController();

    QList<std::shared_ptr<ViewController>> pagingViewControllers;

    // The data source: the page before or after a page, none at either end or for a page that is
    // not one of these.
    ViewController* viewControllerBefore(ViewController* page) const;
    ViewController* viewControllerAfter(ViewController* page) const;
    int presentationCount() const { return int(pagingViewControllers.size()); }
    int presentationIndex() const;

    ViewController* currentPage() const { return m_current; }
    PageControl* pageControl() const { return m_pageControl; }
    // Shows the page; forward tells the direction the move would slide in.
    void setViewController(ViewController* page, bool forward, bool animated);
    // One page on or back, as a swipe does; false at either end.
    bool showNextPage();
    bool showPreviousPage();

    virtual void setupPages();
    virtual void setupAppearance();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<ViewController> pageFor(ViewController* page) const;

    QWidget* m_pageArea = nullptr;
    PageControl* m_pageControl = nullptr;
    ViewController* m_current = nullptr;
};

} // namespace ornivel
