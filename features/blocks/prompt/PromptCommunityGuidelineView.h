#pragma once

#include <QPointer>
#include <QWidget>

class QUrl;

namespace ornivel {

class AttributedText;
class HyperlinkLabel;
class StackView;

// Why a prompt was refused: two sentences around an underlined "Community Guidelines" link that
// opens the guidelines document outside the app.
class PromptCommunityGuidelineView : public QWidget {
    Q_OBJECT
public:
    explicit PromptCommunityGuidelineView(QWidget* parent = nullptr);

    StackView* guidlineStackView() const { return m_guidlineStackView; }
    HyperlinkLabel* linkLabel() const { return m_linkLabel; }

    // The text before the links are put in: the first sentence, " %0$@. ", the second.
    static QString makeGuidelineText();
    // Each title replaces the first "%<i>$@" of the text; a title whose address is not http or
    // https stays plain text, and a missing placeholder leaves the text without that link.
    static AttributedText linkedText(const QString& text, const QList<std::pair<QString, QUrl>>& links);
    static void openGuidelineURL(const QUrl& url);

protected:
    bool event(QEvent* event) override;

private:
    void applyText();
    StackView* m_guidlineStackView = nullptr;
    HyperlinkLabel* m_linkLabel = nullptr;
};

} // namespace ornivel
