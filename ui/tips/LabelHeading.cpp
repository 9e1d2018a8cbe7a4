/*
 * Builds a column of two wrapping labels and fills them later than it creates them. The
 * constructor styles both labels, hides them and puts them in the layout, then passes its texts to
 * the same setters that later callers use. Those setters queue their work on the main queue, where
 * each label gets its text and its visibility in one step.
 */
#include "ui/tips/LabelHeading.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

LabelHeading::LabelHeading(const std::optional<QString>& heading, const std::optional<QString>& info, QWidget* parent)
    : QWidget(parent)
    , m_stackView(new QVBoxLayout)
    , m_headingLabel(new Label(this))
    , m_infoLabel(new Label(this))
    , m_infoLabelColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()))
{
    setObjectName(QStringLiteral("labelHeading"));
    m_headingLabel->setObjectName(QStringLiteral("headingLabel"));
    m_headingLabel->setNumberOfLines(0);
    m_headingLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_headingLabel->setFont(Typography::font(FontFace::Bold, 16));

    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoLabel->setNumberOfLines(0);
    m_infoLabel->setTextColor(m_infoLabelColor);
    m_infoLabel->setFont(Typography::font(FontFace::SemiBold, m_infoLabelFontSize));
    m_infoLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    // Both start hidden, so an empty bubble never flashes a line before the texts arrive.
    m_headingLabel->hide();
    m_infoLabel->hide();
    setupViews();
    setHeading(heading);
    setInfo(info);
}

void LabelHeading::setupViews()
{
    // The layout is created without a parent; setLayout() hands it to this widget, which then
    // deletes it. A hidden label takes neither height nor spacing in it, so a lone text sits 16
    // from the top.
    m_stackView->setContentsMargins(int(kInset), int(kInset), int(kInset), int(kInset));
    m_stackView->setSpacing(int(kSpacing));
    m_stackView->addWidget(m_headingLabel);
    m_stackView->addWidget(m_infoLabel);
    setLayout(m_stackView);
}

void LabelHeading::setHeading(const std::optional<QString>& heading)
{
    MainQueue::async(this, [this, heading] {
        m_headingLabel->setText(heading.value_or(QString()));
        // Absent and empty are treated alike: both hide the label, and a later non-empty text
        // shows it again.
        m_headingLabel->setHidden(!heading || heading->isEmpty());
    });
}

void LabelHeading::setInfo(const std::optional<QString>& info)
{
    MainQueue::async(this, [this, info] {
        m_infoLabel->setText(info.value_or(QString()));
        m_infoLabel->setHidden(!info || info->isEmpty());
    });
}

void LabelHeading::setInfoStyle(double fontSize, const Color& color)
{
    // Applied at once, unlike the texts, so a text still queued from the constructor appears in
    // the new style.
    m_infoLabelFontSize = fontSize;
    m_infoLabelColor = color;
    m_infoLabel->setFont(Typography::font(FontFace::SemiBold, fontSize));
    m_infoLabel->setTextColor(color);
}

} // namespace ornivel
