#pragma once

#include "data/records/Inspiration.h"
#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QString>

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class Label;

// An inspiration's picture with its prompt, over the screen; "Try" hands it back once the sheet
// has gone. Only a tap on the bare background (or the close button, or Escape) closes it.
class InspirationViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Main");
    static inline const QString kIdentifier = QStringLiteral("InspirationViewController");

    InspirationViewController();

    std::optional<Inspiration> inspiration;
    // Held weakly.
    void setDelegate(InspirationDelegate* delegate) { m_delegate.reset(delegate); }
    InspirationDelegate* delegate() const { return m_delegate.get(); }
    Label* prompt() const { return m_prompt; }
    ImageView* imageView() const { return m_imageView; }
    Button* tryButton() const { return m_tryButton; }
    Button* closeButton() const { return m_closeButton; }

    virtual void setupViews();
    virtual void showPrompt();
    void close() { dismiss(true); }
    void tryAction();

protected:
    void loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WeakDelegate<InspirationDelegate> m_delegate;
    QWidget* m_card = nullptr;
    ImageView* m_imageView = nullptr;
    QWidget* m_gradient = nullptr;
    Label* m_prompt = nullptr;
    Button* m_tryButton = nullptr;
    Button* m_closeButton = nullptr;
};

} // namespace ornivel
