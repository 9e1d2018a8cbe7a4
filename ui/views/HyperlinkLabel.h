#pragma once

#include "platform/kit/views/Label.h"
#include "ui/views/AttributedText.h"

#include <QTextCharFormat>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace ornivel {

// The app's own link attribute: its value is the link's address, a QUrl. Ranges that carry it
// take the label's hyperlinkAttributes whenever the text is set.
inline constexpr int hyperlinkAttributeKey = QTextFormat::UserProperty + 0x4C4B;

// A multi-line label whose attributed text can carry tappable links. A tap that lands on a
// character with a link (the app's hyperlink attribute, or the standard link attribute, either
// with a QUrl value) hands the address to didTapOnURL and goes no further; any other tap goes on
// as it would on a plain label (to the parent). Links are hit where they are drawn, so an
// aligned or padded text still takes its taps.
//
// A label that holds a link is a stop of the keyboard's too: Tab reaches it, and Space or Return
// opens its first link, as a tap on it would.
class HyperlinkLabel : public Label {
    Q_OBJECT
public:
    using TapHandler = std::function<void(const QUrl&)>;

    // One finger (or the mouse) lifted: where, in the label's coordinates, and when.
    struct Touch {
        QPointF location;
        quint64 timestamp = 0;
    };

    explicit HyperlinkLabel(QWidget* parent = nullptr);
    ~HyperlinkLabel() override;

    // The text as shown: the attributed text set last, or the plain text when setText() came after.
    std::optional<AttributedText> attributedText() const;
    // Stores the restyled text (applyLinkStyle); none clears the label.
    void setAttributedText(const std::optional<AttributedText>& text);
    // The text with hyperlinkAttributes over every range of the app's link attribute, and the
    // label's font over every run that has none. Other attributes stay.
    std::optional<AttributedText> applyLinkStyle(const std::optional<AttributedText>& text) const;

    // Black text by default.
    QTextCharFormat hyperlinkAttributes() const { return m_linkAttributes; }
    void setHyperlinkAttributes(const QTextCharFormat& attributes) { m_linkAttributes = attributes; }

    // Replaceable at any time; by default the address goes to the desktop when it may be opened.
    TapHandler didTapOnURL;
    static void openURL(const QUrl& url);

    // The first address of the text, if any: the one the keyboard opens.
    std::optional<QUrl> firstLinkURL() const;
    // The address under the most recent of the touches, if any.
    std::optional<QUrl> linkURL(const QList<Touch>& touches) const;
    // The text laid out as the label lays it out (its width, wrapping, alignment); nullptr when
    // there is no text.
    std::unique_ptr<QTextDocument> makeTextStorage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<QTextDocument> layoutDocument(double width) const;
    // The height of the lines the label shows (all of them, or the first numberOfLines()).
    double shownHeight(const QTextDocument& document) const;
    // Where the laid-out text starts in the label.
    QPointF textOrigin(const QTextDocument& document) const;
    std::optional<qsizetype> characterIndex(const QPointF& location) const;
    std::optional<QUrl> linkAt(const QPointF& location) const;

    std::optional<AttributedText> m_text;
    QTextCharFormat m_linkAttributes;
    bool m_pressOnLink = false;
};

} // namespace ornivel
