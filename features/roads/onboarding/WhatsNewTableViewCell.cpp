/*
 * Lays out one feature as a video above three texts, and works out the height of that layout
 * without building a cell. The constructor creates the widgets and sets the conditions for looping
 * and resuming; configure then fills in the texts, the thumbnail and the video of the feature the
 * row now shows. rowHeight repeats the constructor's margins, spacing, fonts and video height, so
 * the two have to change together.
 */
#include "features/roads/onboarding/WhatsNewTableViewCell.h"

#include "data/network/CheckInternet.h"
#include "features/roads/onboarding/FeatureVideoView.h"
#include "features/roads/onboarding/OnboardingStyle.h"
#include "features/roads/onboarding/WhatsNewDateText.h"
#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/ViewStyling.h"

#include <QFontMetrics>
#include <QVBoxLayout>

namespace ornivel {

namespace {
// The layout and rowHeight share these sizes; a number changed in only one of them would cut text
// off or leave a gap.
constexpr int kSide = 20;
constexpr int kTop = 12;
constexpr int kBottom = 20;
constexpr int kSpacing = 6;

// The labels are drawn and measured with the same three fonts, for the same reason.
QFont titleFont() { return Typography::font(FontFace::SemiBold, 17); }
QFont lineFont() { return Typography::font(FontFace::Medium, 12); }
QFont bodyFont() { return Typography::font(FontFace::Medium, 15); }
} // namespace

WhatsNewTableViewCell::WhatsNewTableViewCell(QWidget* parent) : TableViewCell(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSide, kTop, kSide, kBottom);
    column->setSpacing(kSpacing);
    m_videoView = new FeatureVideoView(this);
    m_videoView->setObjectName(QStringLiteral("videoView"));
    m_videoView->setFixedHeight(kVideoHeight);
    column->addWidget(m_videoView);
    m_titleLabel = OnboardingStyle::makeHeading(QString(), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignLeft);
    m_titleLabel->setFont(titleFont());
    column->addWidget(m_titleLabel);
    m_dateVersionLabel = OnboardingStyle::makeBody(QString(), this);
    m_dateVersionLabel->setObjectName(QStringLiteral("dateVersionLabel"));
    m_dateVersionLabel->setAlignment(Qt::AlignLeft);
    m_dateVersionLabel->setFont(lineFont());
    column->addWidget(m_dateVersionLabel);
    m_discriptionLabel = OnboardingStyle::makeBody(QString(), this);
    m_discriptionLabel->setObjectName(QStringLiteral("discriptionLabel"));
    m_discriptionLabel->setAlignment(Qt::AlignLeft);
    m_discriptionLabel->setFont(bodyFont());
    column->addWidget(m_discriptionLabel);
    // Takes any height beyond the content, so the texts stay together under the video.
    column->addStretch(1);
    setupCell();
}

void WhatsNewTableViewCell::setupCell()
{
    // Given as functions and not as values, so the connection is looked up when they are called,
    // not when the cell is built.
    m_videoView->loopsWhen = [] { return CheckInternet::isOnline(); };
    m_videoView->resumesWhen = [] { return CheckInternet::isOnline(); };
    m_videoView->setCornerRadius(12);
}

void WhatsNewTableViewCell::configure(const NewFeature& feature)
{
    m_discriptionLabel->setText(feature.description.value_or(QString()));
    m_titleLabel->setText(feature.featureTitle.value_or(QString()));
    m_dateVersionLabel->setText(WhatsNewDateText::line(feature));
    m_videoView->setThumbnail(FeatureVideoView::assetAddress(feature.thumbnail.value_or(QString())));
    loadVideo(feature);
}

void WhatsNewTableViewCell::loadVideo(const NewFeature& feature)
{
    // A reused row shows its new feature's video.
    m_videoView->pause();
    m_videoView->setVideo(FeatureVideoView::assetAddress(feature.videoPath.value_or(QString())));
    // Offline the row has its video set but starts nothing.
    if (CheckInternet::isOnline()) m_videoView->playAfter(1.0, {});
}

void WhatsNewTableViewCell::didBecameActive()
{
    m_videoView->didBecameActive();
}

double WhatsNewTableViewCell::rowHeight(const NewFeature& feature, double width)
{
    // A width of 375 leaves 335 for the text. The floor of 1 keeps the rectangle usable for widths
    // of 40 or less.
    const int textWidth = std::max(1, int(width) - 2 * kSide);
    const auto height = [textWidth](const QFont& font, const QString& text) {
        // The 10000 is just a ceiling; the result is the height the wrapped text takes. An empty
        // text is measured as a space, so it still counts as one line.
        return QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text.isEmpty() ? QStringLiteral(" ") : text).height();
    };
    // The fixed parts add up to 12 + 200 + 3 * 6 + 20 = 250, and the three text heights come on
    // top. The date line is measured by a single letter, so it counts as one line whatever it
    // says.
    return kTop + kVideoHeight + kSpacing + height(titleFont(), feature.featureTitle.value_or(QString())) + kSpacing
           + height(lineFont(), QStringLiteral("x")) + kSpacing + height(bodyFont(), feature.description.value_or(QString())) + kBottom;
}

} // namespace ornivel
