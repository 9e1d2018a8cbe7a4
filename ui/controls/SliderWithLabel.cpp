/*
 * Adds a value bubble to the slider for the length of a drag. A press puts the bubble into the
 * slider's window, value changes and paints move it along with the thumb, and a release, a lost
 * mouse or a hidden slider takes it out again. The frame is worked out in the slider's coordinates
 * and turned into window coordinates at the last step, in placeBubble().
 */
#include "ui/controls/SliderWithLabel.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QMouseEvent>

#include <cmath>

namespace ornivel {

// The bubble starts without a parent and is made first, since the image and the label become its
// children.
SliderWithLabel::SliderWithLabel(QWidget* parent)
    : Slider(parent), m_backView(new QWidget), m_imageView(new ImageView(m_backView)), m_thumbLabel(new Label(m_backView))
{
    m_backView->setObjectName(QStringLiteral("sliderBubble"));
    m_backView->resize(int(kBubbleWidth), int(kBubbleImageHeight));
    m_backView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    m_imageView->setImage(ImageAssets::named(QStringLiteral("sliderStatus")));
    m_thumbLabel->setAlignment(Qt::AlignCenter);
    m_thumbLabel->setTextColor(UIColor::onSurface().value_or(Color()));
    if (auto font = ControlStyle::appFont(QStringLiteral("Regular"), 12)) m_thumbLabel->setFont(*font);
    assembleBubble();
    // It shows whole numbers: a key moves it by one of them.
    setSingleStep(1);
    connect(this, &Slider::valueChanged, this, &SliderWithLabel::layoutSubviews);
}

SliderWithLabel::~SliderWithLabel()
{
    // Without a parent nobody else deletes the bubble. If its window has already destroyed it, the
    // guarded pointer is null and the delete does nothing.
    delete m_backView.data();
}

// Image and label fill the bubble; the label's centre sits at 0.85 of the bubble's, over the
// round part of the picture.
void SliderWithLabel::assembleBubble()
{
    m_imageView->setGeometry(m_backView->rect());
    const int labelHeight = m_thumbLabel->sizeHint().height();
    // With a bubble 40 high the centre lies at 0.85 * 20 = 17, so a label 16 high starts at 9.
    const double centre = kLabelCentreMultiplier * (m_backView->height() / 2.0);
    m_thumbLabel->setGeometry(0, int(std::lround(centre - labelHeight / 2.0)), m_backView->width(), labelHeight);
}

QString SliderWithLabel::thumbText(float value)
{
    // Converting an infinity or a NaN to an integer is undefined in C++, so these are caught
    // before the cast.
    if (!std::isfinite(value)) return QStringLiteral("0");
    // Truncation toward zero, as a whole number: -0.5 reads "0", never "-0".
    return QString::number(static_cast<long long>(value));
}

QRectF SliderWithLabel::bubbleFrame(const QRectF& thumb)
{
    // A thumb 20 wide at x 100 gives 100 + (20 - 28) * 0.5 = 96; a negative y is normal, as the
    // bubble stands above the slider.
    return QRectF(thumb.x() + (thumb.width() - kBubbleWidth) * 0.5, thumb.y() - kBubbleRise, kBubbleWidth, kBubbleHeight);
}

bool SliderWithLabel::isShowingBubble() const
{
    return m_backView->parentWidget() != nullptr;
}

void SliderWithLabel::layoutSubviews()
{
    m_thumbLabel->setText(thumbText(value()));
    m_backViewFrame = bubbleFrame(thumbRect());
    // The bubble is created 34 high and its frame is 40 high, so the first pass resizes it and
    // lays out its contents again; later passes skip this.
    if (m_backView->size() != m_backViewFrame.size().toSize()) {
        m_backView->resize(m_backViewFrame.size().toSize());
        assembleBubble();
    }
    placeBubble();
}

void SliderWithLabel::placeBubble()
{
    QWidget* host = m_backView->parentWidget();
    if (!host) return;
    m_backView->move(mapTo(host, m_backViewFrame.topLeft().toPoint()));
    m_backView->raise();
}

void SliderWithLabel::showBubble()
{
    if (isBackViewHidden) return;
    m_tracking = true;
    // setParent() hides a widget, so show() has to follow. The layout comes in between because
    // placeBubble() does nothing without a parent.
    m_backView->setParent(window());
    layoutSubviews();
    m_backView->show();
}

void SliderWithLabel::hideBubble()
{
    m_tracking = false;
    m_backView->hide();
    m_backView->setParent(nullptr);
}

void SliderWithLabel::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, because whether it accepts the press decides if a drag has begun.
    Slider::mousePressEvent(event);
    if (event->isAccepted()) showBubble();
}

void SliderWithLabel::mouseReleaseEvent(QMouseEvent* event)
{
    Slider::mouseReleaseEvent(event);
    if (m_tracking && event->button() == Qt::LeftButton) hideBubble();
}

// A drag that loses the mouse (a gesture took it, the window went away) ends like a release.
bool SliderWithLabel::event(QEvent* event)
{
    const bool handled = Slider::event(event);
    if (m_tracking && (event->type() == QEvent::UngrabMouse || event->type() == QEvent::Hide)) hideBubble();
    return handled;
}

void SliderWithLabel::resizeEvent(QResizeEvent* event)
{
    Slider::resizeEvent(event);
    layoutSubviews();
}

void SliderWithLabel::moveEvent(QMoveEvent* event)
{
    Slider::moveEvent(event);
    // The bubble belongs to the window and doesn't move along with the slider; its frame in slider
    // coordinates is unchanged, so placing it again is enough.
    placeBubble();
}

void SliderWithLabel::paintEvent(QPaintEvent* event)
{
    layoutSubviews();
    Slider::paintEvent(event);
}

} // namespace ornivel
