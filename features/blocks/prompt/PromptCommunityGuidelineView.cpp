/*
 * Shows why a prompt was refused, as one wrapped label with a link inside its text. applyText does
 * the work: makeGuidelineText joins the localized halves around a placeholder, linkedText swaps
 * that placeholder for the link title, and the result goes to the label. The constructor runs it
 * once, and event runs it again on show and on an appearance change, because the link colour is a
 * resolved value that does not follow the appearance by itself. A tap on the link ends in
 * openGuidelineURL.
 */
#include "features/blocks/prompt/PromptCommunityGuidelineView.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/StackView.h"
#include "platform/settings/Settings.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/views/AttributedText.h"
#include "ui/views/HyperlinkLabel.h"

#include <QEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace ornivel {

PromptCommunityGuidelineView::PromptCommunityGuidelineView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PromptCommunityGuidelineView"));
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    m_guidlineStackView = new StackView(StackView::Axis::Vertical, this);
    m_guidlineStackView->setObjectName(QStringLiteral("guidlineStackView"));
    pin->addWidget(m_guidlineStackView);

    m_linkLabel = new HyperlinkLabel(this);
    m_linkLabel->setObjectName(QStringLiteral("guidelineLabel"));
    m_linkLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_linkLabel->setNumberOfLines(0);
    m_linkLabel->setFont(Typography::font(FontFace::Medium, 14));
    // A static function serves as the handler, as opening the address needs nothing from this
    // view.
    m_linkLabel->didTapOnURL = &PromptCommunityGuidelineView::openGuidelineURL;
    m_linkLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_guidlineStackView->addArrangedSubview(m_linkLabel);
    applyText();
}

void PromptCommunityGuidelineView::applyText()
{
    // The link in the strongest text colour of the appearance: black vanished on the dark sheet.
    QTextCharFormat link = m_linkLabel->hyperlinkAttributes();
    link.setForeground(UIColor::orNeutral(UIColor::onSurface()).resolved(this));
    link.setFontUnderline(true);
    m_linkLabel->setHyperlinkAttributes(link);
    // Read from the settings on each call, so a changed address is picked up the next time the
    // view is shown.
    const QUrl url(Settings::shared().communityGuidelinesURL);
    m_linkLabel->setAttributedText(linkedText(makeGuidelineText(), {{localized(QStringLiteral("Community Guidelines")), url}}));
}

bool PromptCommunityGuidelineView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Events can arrive while the constructor is still running, before the label exists, hence the
    // null check.
    if ((event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::Show) && m_linkLabel) applyText();
    return handled;
}

QString PromptCommunityGuidelineView::makeGuidelineText()
{
    // The placeholder stands outside both localized strings, so a translation cannot drop it. Its
    // number is the link's index in the list given to linkedText, counted from zero.
    return localized(QStringLiteral("Some content in your prompt does not meet our")) + QStringLiteral(" %0$@. ")
           + localized(QStringLiteral("Please try again with appropriate prompt content."));
}

AttributedText PromptCommunityGuidelineView::linkedText(const QString& text, const QList<std::pair<QString, QUrl>>& links)
{
    struct Piece {
        QString text;
        std::optional<QUrl> link;
    };
    // The text starts as one piece and is split at each placeholder found: "A %0$@. B" becomes "A
    // ", the title and ". B".
    QList<Piece> pieces{{text, std::nullopt}};
    for (qsizetype i = 0; i < links.size(); ++i) {
        // arg fills the %1 and leaves the first percent sign, so index 0 gives "%0$@".
        const QString placeholder = QStringLiteral("%%1$@").arg(i);
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            // A linked title is not searched, so a placeholder inside it stays as it is.
            if (pieces[p].link) continue;
            const qsizetype at = pieces[p].text.indexOf(placeholder);
            if (at < 0) continue;
            const QString before = pieces[p].text.left(at);
            const QString after = pieces[p].text.mid(at + placeholder.size());
            const QUrl& url = links[i].second;
            const bool openable = url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
            // before and after were copied out first, because this assignment overwrites the piece
            // they came from.
            pieces[p] = {before, std::nullopt};
            pieces.insert(p + 1, {links[i].first, openable ? std::optional<QUrl>(url) : std::nullopt});
            pieces.insert(p + 2, {after, std::nullopt});
            break;
        }
    }
    AttributedText result;
    for (const Piece& piece : pieces) {
        // A placeholder at the very start or end of the text leaves an empty piece beside the
        // title.
        if (piece.text.isEmpty()) continue;
        QTextCharFormat format;
        if (piece.link) {
            format.setProperty(hyperlinkAttributeKey, *piece.link);
            format.setForeground(Qt::black);
            format.setFontUnderline(true);
        }
        result.append(AttributedText(piece.text, format));
    }
    return result;
}

void PromptCommunityGuidelineView::openGuidelineURL(const QUrl& url)
{
    HyperlinkLabel::openURL(url);
}

} // namespace ornivel
