/*
 * Hosts the prompt box as a full editing screen with Cancel and Done. Loading the view builds the
 * box, and the setup after it hides the controls this screen does not use. Editing starts as the
 * screen appears, and the text is reported through onTextUpdate as it disappears. Done first runs
 * the text through findExplicitWords, then either dismisses or marks the words found. Keywords
 * stay apart from the text until promptWithKeywords joins them.
 */
#include "features/blocks/prompt/PromptViewController.h"

#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QTextCursor>
#include <QVBoxLayout>

namespace ornivel {

PromptViewController::PromptViewController() : BaseViewController(kIdentifier) {}

PromptViewController::~PromptViewController() = default;

void PromptViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    root->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 16);
    // Parented to the root widget, which owns it; the member is only a way to reach it.
    m_promptCustomTextView = new PromptCustomTextView(root);
    m_promptCustomTextView->setObjectName(QStringLiteral("promptCustomTextView"));
    column->addWidget(m_promptCustomTextView);
    column->addStretch(1);
    setView(root);
}

void PromptViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupNavigationButtons();
    setNavigationTitle(localized(QStringLiteral("Enter Prompt")), UIColor::orNeutral(UIColor::onSurface()),
                       Typography::font(FontFace::SemiBold, 16));
    configurePromptView();
    onViewLoaded();
}

void PromptViewController::setupNavigationButtons()
{
    m_barButtons.install(*navigationItem(), this, [this] { didTapCancel(); }, [this] { didTapDone(); });
}

void PromptViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    BaseViewController::traitCollectionDidChange(previous);
    // Without a previous trait collection there is no change to follow, so the buttons keep the
    // colours they were installed with.
    if (previous) m_barButtons.refreshColors();
}

void PromptViewController::configurePromptView()
{
    m_promptCustomTextView->enterPromptLabel()->hide();
    m_promptCustomTextView->setIsGeneratePromptHidden(true);
    m_promptCustomTextView->setIsRandomPromptHidden(true);
    m_promptCustomTextView->setShowsTagsWhenIdle(true);
    m_promptCustomTextView->setPlaceholder(QStringLiteral("Type what you want to insert"));
}

void PromptViewController::setPlaceholder(const QString& key)
{
    // Forces the view to load, so the box exists even before the screen is shown. Loading also
    // sets the default placeholder, so it has to happen first or it would overwrite this key.
    view();
    m_promptCustomTextView->setPlaceholder(key);
}

void PromptViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // At once as well: keys typed while the sheet comes in go to the text, not to Cancel.
    m_promptCustomTextView->promptTextView()->becomeFirstResponder();
    const QPointer<PromptCustomTextView> box(m_promptCustomTextView);
    // Asks again once the main queue gets to it, in case editing ended in between; if the box is
    // still being edited the call returns at once. The weak pointer covers a box destroyed before
    // then.
    MainQueue::async(this, [box] {
        if (box) box->promptTextView()->becomeFirstResponder();
    });
}

void PromptViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Cancel and Done both dismiss, so the text is reported either way.
    onTextUpdate(m_promptCustomTextView ? m_promptCustomTextView->text() : QString());
}

QStringList PromptViewController::keywords() const
{
    return m_promptCustomTextView ? m_promptCustomTextView->keywords() : QStringList();
}

QString PromptViewController::promptWithKeywords(const QString& text) const
{
    QString prompt = text;
    // The text "cat" with keywords "neon" and "wide" gives "cat neon wide"; the box itself is left
    // unchanged.
    for (const QString& keyword : keywords()) prompt += QLatin1Char(' ') + keyword;
    return prompt;
}

void PromptViewController::clearPromptAndKeywords()
{
    if (!m_promptCustomTextView) return;
    m_promptCustomTextView->setPrompt(QString());
    // Keywords are not part of the text, so emptying the prompt needs this second step.
    m_promptCustomTextView->setKeywords({});
}

void PromptViewController::typeIn(const QString& typed)
{
    view();
    PromptTextView* text = m_promptCustomTextView->promptTextView();
    text->becomeFirstResponder();
    // becomeFirstResponder leaves the caret alone when editing is already under way, so it is
    // moved here to append the typed text.
    text->moveCursor(QTextCursor::End);
    text->insertPlainText(typed);
}

void PromptViewController::didTapCancel()
{
    dismiss(true);
}

void PromptViewController::didTapDone()
{
    const QString text = m_promptCustomTextView->text();
    // A checker may answer after this screen is gone, so the callback holds it weakly and then
    // does nothing.
    const QPointer<PromptViewController> self(this);
    auto finish = [self](const ExplicitWordMatch& match) {
        if (!self) return;
        // Stored for either outcome, replacing the result of the previous Done.
        self->explicitDetectedWords = match.words;
        if (!match.found) {
            self->dismiss(true);
            return;
        }
        // The screen stays open with the words marked, so the user can edit and press Done again.
        self->m_promptCustomTextView->markBannedWords(match.words);
    };
    // With no checker set, a default match goes through the same finish path.
    if (!findExplicitWords) {
        finish({});
        return;
    }
    findExplicitWords(text, finish);
}

} // namespace ornivel
