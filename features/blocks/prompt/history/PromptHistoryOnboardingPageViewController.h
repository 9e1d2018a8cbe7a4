#pragma once

#include "platform/kit/controllers/ViewController.h"

namespace ornivel {

class ImageView;
class Label;

// One page of the prompt-history introduction: an animated picture from the program's own
// resources over a heading and a line of text. A picture that is not among the resources leaves
// the picture empty.
class PromptHistoryOnboardingPageViewController : public ViewController {
    Q_OBJECT
public:
    // The storyboard identifiers of the three pages, in order.
    static QString identifier(int page);

    // page is 1, 2 or 3; picture the resource's name (with extension "webp").
    PromptHistoryOnboardingPageViewController(int page, QString picture);

    int page() const { return m_page; }
    ImageView* topImageView() const { return m_topImageView; }
    Label* headingLabel() const { return m_headingLabel; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    int m_page;
    QString m_picture;
    ImageView* m_topImageView = nullptr;
    Label* m_headingLabel = nullptr;
};

} // namespace ornivel
